#include "cli/cli_capture.h"

#include "cli/cli_error.h"
#include "workbook/database/compound_database.h"

namespace morvath::cli {
namespace {

void CopyCells(const Worksheet& from, Worksheet& to) {
  for (const auto& [at, value] : from.UsedCells()) to.SetCell(at.first, at.second, value);
}

}  // namespace

void CliCapture::Save() {
  const Workbook* captured = results_.ResultsBook();
  if (captured == nullptr) throw CliError(kExitRefused, "Nothing was captured into " + file_);
  const Worksheet& sheet = captured->ByPosition(captured->Count());
  try {
    if (!FileExists(file_)) {
      captured->SaveAs(file_);
      return;
    }
    Workbook book = Workbook::Attach(file_);
    book.AddAfter(book.Count());
    const int position = book.Count();
    book.SetName(position, ResultsSheetName(position));
    CopyCells(sheet, book.ByPosition(position));
    book.SaveAs(file_);
  } catch (const WorkbookError& e) {
    throw CliError(kExitRefused, "The calculation could not be captured into " + file_ + ": " + e.what());
  }
}

}  // namespace morvath::cli
