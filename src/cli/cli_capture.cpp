#include "cli/cli_capture.h"

#include "cli/cli_error.h"
#include "workbook/results/results_append.h"

namespace morvath::cli {

void CliCapture::Save() {
  const Workbook* captured = results_.ResultsBook();
  if (captured == nullptr) throw CliError(kExitRefused, "Nothing was captured into " + file_);
  try {
    // Each captured worksheet in turn: the table's, and the fit's when there is one.
    for (int i = 1; i <= captured->Count(); ++i) AppendResultsSheet(file_, captured->ByPosition(i));
  } catch (const WorkbookError& e) {
    throw CliError(kExitRefused, "The calculation could not be captured into " + file_ + ": " + e.what());
  }
}

}  // namespace morvath::cli
