#pragma once
// The compound database: where its path is remembered, how its three worksheets are
// loaded into tables, and the connect sequence that the main window runs at start,
// from its menu and when the database has been edited.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/cell_table.h"
#include "workbook/ui_ports.h"
#include "workbook/workbook.h"

namespace morvath {

// True when an entry exists at exactly this path; a folder does not count.
bool FileExists(const std::string& path);

inline constexpr const char* kSettingsApp = "Morvath";
inline constexpr const char* kSettingsSection = "Startup";
inline constexpr const char* kSettingsKey = "Cmpdata";

inline constexpr const char* kCmpdSheetName = "Cmpd Data";
inline constexpr const char* kUnifacSheetName = "UNIFAC";
inline constexpr const char* kNrtlSheetName = "NRTL";
inline constexpr const char* kNotesSheetName = "Notes";

inline constexpr const char* kStartupConnectError = "Error Loading Excel 97 Compound Database File";
inline constexpr const char* kMenuConnectError = "File does not contain a worksheet named Cmpd Data";

// The program's folder followed by "/cmpds.xls".
std::string DefaultDatabasePath(const std::string& programFolder);

// "No compounds in worksheet Cmpd Data of " + path: the database connected, but its
// block holds no compound rows (headings only, or a single cell).
std::string NoCompoundsMessage(const std::string& path);

// The current region of cell (1, 1) of the named worksheet, as a table [1..R, 1..C].
// Throws WorkbookError when there is no such worksheet.
CellTable ReadSheetBlock(const Workbook& book, const std::string& sheetName);

// The same for a worksheet the database need not have: an empty table without it.
CellTable ReadOptionalSheetBlock(const Workbook& book, const std::string& sheetName);

enum class ConnectOrigin { Startup, Menu };
enum class ConnectResult { Connected, Failed, Cancelled };

// What the main window does in the middle of the connect sequence.
struct ConnectActions {
  std::function<void(const std::string& path)> EnableEditAndLink;  // step 3
  std::function<void()> FillCmpdLists;                             // step 5
};

// Attaches to a workbook file; throws WorkbookError when that fails.
using WorkbookOpener = std::function<Workbook(const std::string& path)>;

struct ReloadOutcome {
  bool reloaded = false;               // the tables were replaced; the drop-downs are to be refilled
  std::optional<std::string> message;  // for the user, when there is something to say
};

class CompoundDatabase {
public:
  CompoundDatabase(SettingsStore& settings, MessageSink& messages, std::string programFolder,
                   WorkbookOpener opener = &Workbook::Attach);

  // The blocks of "Cmpd Data", "UNIFAC" and "NRTL"; empty until the first load.
  CellTable CmpdSheet;
  CellTable UnifacSheet;
  CellTable NrtlSheet;
  // The block of the optional worksheet "Notes" (Name, Note); empty without one. It
  // never makes a load fail.
  CellTable NotesSheet;

  // The path every load uses (the open dialog's file name).
  const std::string& DatabasePath() const { return databasePath_; }
  void SetDatabasePath(std::string path) { databasePath_ = std::move(path); }

  // The stored path, or the default path when none is stored.
  std::string RememberedPath();

  // Replaces CmpdSheet, UnifacSheet, NrtlSheet and NotesSheet, in that order, from the
  // workbook at DatabasePath(). A failure throws WorkbookError and leaves the tables
  // replaced so far replaced and the later ones as they were.
  void LoadCompoundDatabase();

  // The six steps: attach, check "Cmpd Data", enable editing and link, load, refill
  // the drop-downs, remember the path. On failure shows the message of origin and
  // resets DatabasePath() to the remembered path; steps already done stay done.
  ConnectResult ConnectDatabase(ConnectOrigin origin, const ConnectActions& actions);

  // "Connect Database": the open dialog, then the connect sequence on the chosen file.
  // Cancelling changes nothing and says nothing.
  ConnectResult ConnectFromMenu(OpenDialog& dialog, const ConnectActions& actions);

  // Start-up: the remembered path becomes current; when no file is there the menu's
  // connect command runs instead, otherwise the connect sequence.
  ConnectResult StartUp(OpenDialog& dialog, const ConnectActions& actions);

  // Reload after the database was edited: every block is read first and the tables
  // replaced only when every one was read, so a failure keeps the tables.
  ReloadOutcome ReloadCompoundDatabase();

  std::vector<std::string> CompoundNames() const;

private:
  bool HasCompounds() const;

  SettingsStore& settings_;
  MessageSink& messages_;
  std::string programFolder_;
  WorkbookOpener opener_;
  std::string databasePath_;
};

}  // namespace morvath
