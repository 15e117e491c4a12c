#pragma once
// The results workbook: created at the first capture, one worksheet per capture
// ("1", " 2", " 3", ...), saved under a ".xls" (or ".xlsx") name the user picks.
#include <optional>
#include <string>
#include <vector>

#include "workbook/ui_ports.h"
#include "workbook/workbook.h"

namespace morvath {

inline constexpr const char* kResultsCaption = "Morvath Results";

enum class SaveOutcome { NoWorkbook, Saved, Cancelled, Failed };

// The name of the results worksheet at position: "1" for the first, then the number
// with the blank of its sign (" 2", " 3", ...).
std::string ResultsSheetName(int position);

// The file name to save under: name itself when it ends in ".xls" or ".xlsx" (letter
// case ignored), else name + ".xls".
std::string WithXlsExtension(const std::string& name);

class ResultsWorkbook {
public:
  // The results workbook, or nullptr before the first capture and after it was closed.
  Workbook* ResultsBook() { return book_ ? &*book_ : nullptr; }
  const Workbook* ResultsBook() const { return book_ ? &*book_ : nullptr; }

  // Makes sure the workbook exists and its last worksheet is a fresh one for the next
  // capture; returns that worksheet. Adding or naming a worksheet that fails (a name
  // already taken) starts a new workbook, as does a missing or closed one; a new
  // workbook is shown through app. Throws WorkbookError only when no workbook can be
  // made at all.
  Worksheet& PrepareResultsSheet(ResultsApplication& app);

  // The last worksheet, for a capture that rewrites it (a distillation run after its
  // first shot). Marks the captures unsaved. Throws WorkbookError without a workbook.
  Worksheet& CaptureSheet();

  // The results window was closed: the next capture starts a new workbook named "1".
  void CloseResultsBook();

  // Shows the save dialog preset with the last file name and saves the workbook under
  // WithXlsExtension of the answer (.xlsx for a name ending so, else .xls). Without a
  // workbook nothing happens. A cancelled dialog writes nothing and keeps the last file
  // name; a save that fails tells the user the file and the reason, and the workbook
  // stays as it is.
  SaveOutcome SaveResultsAs(SaveDialog& dialog, MessageSink& messages);

  // Captures made since the last successful save.
  bool HasUnsavedCaptures() const { return book_.has_value() && unsaved_; }

  // The save dialog's file name, kept for the whole run.
  const std::string& SaveFileName() const { return saveFileName_; }

  // Workbooks set aside by a fresh start while they still held unsaved captures, so
  // that the shell can still show or recover them.
  std::vector<Workbook>& RetiredBooks() { return retired_; }

private:
  Worksheet& StartNewBook(ResultsApplication& app);

  std::optional<Workbook> book_;
  bool unsaved_ = false;
  std::string saveFileName_ = kSaveDialogPresetName;
  std::vector<Workbook> retired_;
};

}  // namespace morvath
