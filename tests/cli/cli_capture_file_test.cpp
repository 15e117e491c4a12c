// Captures into one file from many morvath-cli runs at once, and into .xlsx.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>

#include "cli_runner.h"
#include "sheet_text.h"
#include "support/temp_folder.h"
#include "workbook/workbook.h"

namespace morvath::clitest {
namespace {

using testing::TempFolder;

// 32 runs, 8 at a time, into the same file: every capture arrives, each in a
// worksheet of its own.
TEST(CliCaptureFile, ParallelCapturesAllArrive) {
  TempFolder folder;
  const std::string file = folder.File("same.xls");
  constexpr int kRuns = 32;
  const std::string command = "seq " + std::to_string(kRuns) + " | xargs -P 8 -I{} '" + std::string(MORVATH_CLI) +
                              "' --capture '" + file + "' vapor-pressure --temperature {} Ethanol=1 Water=1 >'" +
                              folder.File("out") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;
  const Workbook book = Workbook::Attach(file);
  ASSERT_EQ(book.Count(), kRuns);
  std::set<std::string> temperatures;
  for (int s = 1; s <= kRuns; ++s) {
    EXPECT_EQ(book.ByPosition(s).Name(), s == 1 ? "1" : " " + std::to_string(s));
    temperatures.insert(TextAt(book.ByPosition(s), 2, 1));
  }
  EXPECT_EQ(temperatures.size(), static_cast<size_t>(kRuns));  // "Temperature = 1. C" ... "32. C"
}

TEST(CliCaptureFile, XlsxCapturesAreAppendedLikeXls) {
  TempFolder folder;
  const std::string file = folder.File("runs.xlsx");
  for (const char* t : {"25", "30"}) {
    const CliRun run = RunCli({"--capture", file, "vapor-pressure", "--temperature", t, "Ethanol=1", "Water=1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
  }
  const Workbook book = Workbook::Attach(file);
  ASSERT_EQ(book.Count(), 2);
  EXPECT_EQ(book.ByPosition(2).Name(), " 2");
  EXPECT_EQ(TextAt(book.ByPosition(2), 2, 1), "Temperature = 30. C");
  // The grid's numbers are numbers that show the window's text.
  const CellValue mole = book.ByPosition(2).Cell(7, 3);
  EXPECT_TRUE(mole.isShownNumber());
  EXPECT_EQ(mole.text(), "0.5000000");
}

}  // namespace
}  // namespace morvath::clitest
