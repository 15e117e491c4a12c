/*
 * Reads the compound workbook into in-memory tables and runs the sequences that connect to it.
 * StartUp and ConnectFromMenu settle databasePath_ and then hand over to ConnectDatabase, which
 * stores the path in the settings once the load has succeeded. ReloadCompoundDatabase stands
 * apart: it touches neither path nor settings and returns its message to the caller instead of
 * showing it. Each Workbook is a local, released when its read is over.
 */
#include "workbook/database/compound_database.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "workbook/database/compound_rows.h"

namespace morvath {

bool FileExists(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  // Follows symbolic links, so a link to a file counts and a dangling one does not. The error_code
  // form turns a failed lookup into false instead of an exception.
  const auto status = std::filesystem::status(path, ec);
  return !ec && std::filesystem::exists(status) && !std::filesystem::is_directory(status);
}

std::string DefaultDatabasePath(const std::string& programFolder) { return programFolder + "/cmpds.xls"; }

std::string NoCompoundsMessage(const std::string& path) {
  return std::string("No compounds in worksheet ") + kCmpdSheetName + " of " + path;
}

CellTable ReadSheetBlock(const Workbook& book, const std::string& sheetName) {
  const Worksheet& sheet = book.ByName(sheetName);
  const CellRegion region = sheet.CurrentRegion(1, 1);
  return sheet.Range(region.top, region.left, region.bottom(), region.right());
}

CellTable ReadOptionalSheetBlock(const Workbook& book, const std::string& sheetName) {
  // Position 0 means no such worksheet. Asking first matters, because ReadSheetBlock would throw
  // and fail the whole load.
  if (book.PositionOf(sheetName) == 0) return {};
  return ReadSheetBlock(book, sheetName);
}

CompoundDatabase::CompoundDatabase(SettingsStore& settings, MessageSink& messages, std::string programFolder,
                                   WorkbookOpener opener)
    : settings_(settings), messages_(messages), programFolder_(std::move(programFolder)), opener_(std::move(opener)) {}

std::string CompoundDatabase::RememberedPath() {
  return settings_.ReadSetting(kSettingsApp, kSettingsSection, kSettingsKey, DefaultDatabasePath(programFolder_));
}

void CompoundDatabase::LoadCompoundDatabase() {
  const Workbook book = opener_(databasePath_);
  CmpdSheet = ReadSheetBlock(book, kCmpdSheetName);
  UnifacSheet = ReadSheetBlock(book, kUnifacSheetName);
  NrtlSheet = ReadSheetBlock(book, kNrtlSheetName);
  NotesSheet = ReadOptionalSheetBlock(book, kNotesSheetName);
}

ConnectResult CompoundDatabase::ConnectDatabase(ConnectOrigin origin, const ConnectActions& actions) {
  try {
    {
      const Workbook book = opener_(databasePath_);
      // Called for its exception alone: a missing worksheet ends the sequence before
      // EnableEditAndLink runs.
      book.ByName(kCmpdSheetName);
    }  // both released here
    if (actions.EnableEditAndLink) actions.EnableEditAndLink(databasePath_);
    LoadCompoundDatabase();
  } catch (const std::exception&) {
    // Whatever went wrong, the user sees the one message of the path taken.
    messages_.ShowMessage(origin == ConnectOrigin::Startup ? kStartupConnectError : kMenuConnectError);
    // The setting is written only after a successful load, so this goes back to the last path that
    // connected, or to the default.
    databasePath_ = RememberedPath();
    return ConnectResult::Failed;
  }
  // Outside the try block: an exception from this action reaches the caller, and the path is then
  // not stored.
  if (actions.FillCmpdLists) actions.FillCmpdLists();
  settings_.WriteSetting(kSettingsApp, kSettingsSection, kSettingsKey, databasePath_);
  // A database without compounds, or with an impossible one, still counts as connected; the user
  // gets at most one of the two messages.
  if (!HasCompounds())
    messages_.ShowMessage(NoCompoundsMessage(databasePath_));
  else if (const std::optional<Refusal> impossible = FirstImpossibleCompound(CmpdSheet))
    messages_.ShowMessage(impossible->message);
  return ConnectResult::Connected;
}

ConnectResult CompoundDatabase::ConnectFromMenu(OpenDialog& dialog, const ConnectActions& actions) {
  std::optional<std::string> chosen = dialog.AskOpenFileName(databasePath_);
  // Reached from StartUp, a cancel leaves the remembered path current although no file was found
  // there.
  if (!chosen) return ConnectResult::Cancelled;
  databasePath_ = std::move(*chosen);
  return ConnectDatabase(ConnectOrigin::Menu, actions);
}

ConnectResult CompoundDatabase::StartUp(OpenDialog& dialog, const ConnectActions& actions) {
  databasePath_ = RememberedPath();
  if (!FileExists(databasePath_)) return ConnectFromMenu(dialog, actions);
  return ConnectDatabase(ConnectOrigin::Startup, actions);
}

ReloadOutcome CompoundDatabase::ReloadCompoundDatabase() {
  ReloadOutcome outcome;
  try {
    const Workbook book = opener_(databasePath_);
    CellTable cmpd = ReadSheetBlock(book, kCmpdSheetName);
    CellTable unifac = ReadSheetBlock(book, kUnifacSheetName);
    CellTable nrtl = ReadSheetBlock(book, kNrtlSheetName);
    CellTable notes = ReadOptionalSheetBlock(book, kNotesSheetName);
    // Nothing is assigned until the last read has succeeded, so the four tables come from the same
    // opening of the file.
    CmpdSheet = std::move(cmpd);
    UnifacSheet = std::move(unifac);
    NrtlSheet = std::move(nrtl);
    NotesSheet = std::move(notes);
  } catch (const std::exception& e) {
    outcome.message = "Could not reload the compound database " + databasePath_ + ": " + e.what() +
                      ". The compounds loaded before stay in use.";
    return outcome;
  }
  outcome.reloaded = true;
  if (!HasCompounds())
    outcome.message = NoCompoundsMessage(databasePath_);
  else if (const std::optional<Refusal> impossible = FirstImpossibleCompound(CmpdSheet))
    outcome.message = impossible->message;
  return outcome;
}

// The qualifier is needed: inside the class the plain name finds this member, which takes no
// argument.
std::vector<std::string> CompoundDatabase::CompoundNames() const { return morvath::CompoundNames(CmpdSheet); }

bool CompoundDatabase::HasCompounds() const { return CmpdSheet.rows() >= kFirstCompoundRow; }

}  // namespace morvath
