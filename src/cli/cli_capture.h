#pragma once
// --capture FILE.xls: the calculation captures into a results workbook of its own, as
// the window would; its worksheet is then written into FILE, a new file with worksheet
// "1" or a new last worksheet of an existing workbook (" 2", " 3", ...).
#include <string>

#include "calculators/capture_target.h"
#include "workbook/results/results_workbook.h"

namespace morvath::cli {

// The command line has no results window.
class NoResultsWindow : public ResultsApplication {
public:
  void ShowMinimized() override {}
  void SetVisible() override {}
  void SetCaption(const std::string&) override {}
  void ArrangeCascade() override {}
};

class CliCapture {
public:
  // The file name follows the results' Save As rule, so that a workbook of another
  // format (an .xlsx, say) is never overwritten with .xls contents.
  explicit CliCapture(std::string file) : file_(WithXlsExtension(file)), target_(results_, window_) {}

  CaptureTarget& Target() { return target_; }
  const std::string& File() const { return file_; }

  // Writes the captured worksheets into the file, in their order; throws CliError (refused) when there
  // is nothing captured, the file is not a workbook, the worksheet name is taken or
  // the file cannot be written. An existing file is left untouched on failure.
  void Save();

private:
  std::string file_;
  ResultsWorkbook results_;
  NoResultsWindow window_;
  CaptureTarget target_;
};

}  // namespace morvath::cli
