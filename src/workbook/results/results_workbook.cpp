#include "workbook/results/results_workbook.h"

#include <exception>

namespace morvath {

namespace {

constexpr const char* kXls = ".xls";

// The dialog's preset is a pattern, not a file; a spreadsheet refuses to save under it.
bool IsPattern(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

}  // namespace

std::string ResultsSheetName(int position) { return position == 1 ? "1" : " " + std::to_string(position); }

std::string WithXlsExtension(const std::string& name) {
  if (IsXlsName(name) || IsXlsxName(name)) return name;
  return name + kXls;
}

Worksheet& ResultsWorkbook::PrepareResultsSheet(ResultsApplication& app) {
  if (book_) {
    try {
      const int count = book_->Count();
      book_->AddAfter(count);
      const int last = book_->Count();
      book_->SetName(last, ResultsSheetName(last));
      unsaved_ = true;
      return book_->ByPosition(last);
    } catch (const WorkbookError&) {
      // falls through to a new workbook
    }
  }
  return StartNewBook(app);
}

Worksheet& ResultsWorkbook::StartNewBook(ResultsApplication& app) {
  if (book_ && unsaved_) retired_.push_back(std::move(*book_));
  // The reset is needed even after the move, because a moved-from optional still holds a value. It
  // also means that a failing Create leaves no book at all instead of an emptied one.
  book_.reset();
  unsaved_ = false;
  Workbook fresh = Workbook::Create();
  fresh.SetName(1, ResultsSheetName(1));
  book_ = std::move(fresh);
  unsaved_ = true;
  app.ShowMinimized();
  app.SetVisible();
  app.SetCaption(kResultsCaption);
  app.ArrangeCascade();
  return book_->ByPosition(1);
}

Worksheet& ResultsWorkbook::CaptureSheet() {
  if (!book_) throw WorkbookError("There is no results workbook to capture into");
  unsaved_ = true;
  return book_->ByPosition(book_->Count());
}

void ResultsWorkbook::CloseResultsBook() {
  // The book is dropped here even with unsaved captures; only StartNewBook puts books into
  // retired_.
  book_.reset();
  unsaved_ = false;
}

SaveOutcome ResultsWorkbook::SaveResultsAs(SaveDialog& dialog, MessageSink& messages) {
  if (!book_) return SaveOutcome::NoWorkbook;
  std::optional<std::string> chosen = dialog.AskSaveFileName(saveFileName_);
  if (!chosen) return SaveOutcome::Cancelled;
  // The name is stored before the save is tried, so the next dialog starts from it even after a
  // failure. The preset "*.xls", accepted as it stands, passes through unchanged and is then
  // refused as a pattern.
  saveFileName_ = WithXlsExtension(*chosen);
  std::string reason;
  if (IsPattern(saveFileName_)) {
    reason = "the name holds a wildcard character";
  } else {
    try {
      book_->SaveAs(saveFileName_);
      unsaved_ = false;
      return SaveOutcome::Saved;
    } catch (const std::exception& e) {
      reason = e.what();
    }
  }
  messages.ShowMessage("Could not save the results workbook as " + saveFileName_ + ": " + reason);
  return SaveOutcome::Failed;
}

}  // namespace morvath
