#pragma once
// Where a calculator's capture goes: the results workbook and the window that shows it.
// The windows pass the program's own; the command line passes a workbook of its own.
// Every calculator's Capture writes into one and says how it went.
#include <string>
#include <utility>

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

// How a capture went: written in full, written with rows left out (the worksheet was
// full), or not written at all. text is the message to show for the last two.
struct CaptureReport {
  enum class Status { Written, Truncated, Failed };
  Status status = Status::Written;
  std::string text;

  static CaptureReport Written() { return {}; }
  static CaptureReport Truncated(std::string notice) { return {Status::Truncated, std::move(notice)}; }
  static CaptureReport Failed(const WorkbookError& error) { return {Status::Failed, CaptureFailedMessage(error)}; }
};

// Writes a capture into a fresh last worksheet of the target.
template <class WriteSheet>
CaptureReport CaptureIntoNewSheet(CaptureTarget& target, WriteSheet&& write) {
  try {
    write(target.PrepareResultsSheet());
  } catch (const WorkbookError& error) {
    return CaptureReport::Failed(error);
  }
  return CaptureReport::Written();
}

}  // namespace morvath
