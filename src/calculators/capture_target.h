#pragma once
// Where a calculator's capture goes: the results workbook and the window that shows it.
// The windows pass the program's own; the command line passes a workbook of its own.
#include <string>

#include "workbook/results/results_workbook.h"
#include "workbook/ui_ports.h"
#include "workbook/workbook.h"

namespace morvath {

class CaptureTarget {
public:
  CaptureTarget(ResultsWorkbook& resultsBook, ResultsApplication& resultsApp) : results(resultsBook), app(resultsApp) {}

  // A fresh last worksheet for the next capture. Throws WorkbookError.
  Worksheet& PrepareResultsSheet() { return results.PrepareResultsSheet(app); }
  // The last worksheet, for a capture that rewrites it. Throws WorkbookError.
  Worksheet& CaptureSheet() { return results.CaptureSheet(); }

  ResultsWorkbook& results;
  ResultsApplication& app;
};

// The message a window shows when a capture could not be written; the results on
// screen stay as they are.
inline std::string CaptureFailedMessage(const WorkbookError& error) {
  return std::string("The calculation could not be captured: ") + error.what();
}

}  // namespace morvath
