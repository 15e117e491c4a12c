// Captures into one file from many morvath-cli runs at once, and into .xlsx.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "cli_runner.h"
#include "sheet_text.h"
#include "support/temp_folder.h"
#include "test_database.h"
#include "workbook/workbook.h"

namespace morvath::clitest {
namespace {

using testing::TempFolder;

// 32 runs, 8 at a time, into the same file: every capture arrives, each in a
// worksheet of its own, in either format.
TEST(CliCaptureFile, ParallelCapturesAllArrive) {
  for (const char* name : {"same.xls", "same.xlsx"}) {
    TempFolder folder;
    const std::string file = folder.File(name);
    constexpr int kRuns = 32;
    const std::string command = "seq " + std::to_string(kRuns) + " | xargs -P 8 -I{} '" + std::string(MORVATH_CLI) +
                                "' --capture '" + file + "' vapor-pressure --temperature {} Ethanol=1 Water=1 >'" +
                                folder.File("out") + "' 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
    const Workbook book = Workbook::Attach(file);
    ASSERT_EQ(book.Count(), kRuns) << name;
    std::set<std::string> temperatures;
    for (int s = 1; s <= kRuns; ++s) {
      EXPECT_EQ(book.ByPosition(s).Name(), s == 1 ? "1" : " " + std::to_string(s));
      temperatures.insert(TextAt(book.ByPosition(s), 2, 1));
    }
    EXPECT_EQ(temperatures.size(), static_cast<size_t>(kRuns)) << name;  // "Temperature = 1. C" ... "32. C"
  }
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

// Every kind of capture, one after the other into one .xlsx: each is appended, the
// distillation's many unrounded numbers included.
TEST(CliCaptureFile, EveryKindOfCaptureAppendsToOneXlsx) {
  TempFolder folder;
  const std::string file = folder.File("kinds.xlsx");
  const std::vector<std::vector<std::string>> runs = {
      {"distill", "--pressure", "760", "--final", "1.97", "Ethanol=9.04", "Water=5.14"},
      {"vapor-pressure", "--temperature", "30", "Ethanol=1", "Water=1"},
      {"boiling-point", "--pressure", "760", "Ethanol=1", "Water=1"},
      {"dew-point", "--pressure", "760", "Ethanol=1", "Water=1"},
      {"saturation", "--pressure", "760", "--temperature", "60", "Acetone", "Water=1"},
      {"binary-vle", "--pressure", "760", "Ethanol", "Water"},
      {"binary-vle", "--temperature", "60", "Ethanol", "Water"},
      {"distill", "--pressure", "500", "--final", "3", "--shot", "1,1:2", "Methanol=4", "Water=3"},
  };
  for (std::vector<std::string> args : runs) {
    args.insert(args.begin(), {"--capture", file});
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.exitCode, 0) << args[2] << ": " << run.err;
  }
  EXPECT_EQ(Workbook::Attach(file).Count(), static_cast<int>(runs.size()));
}

// A capture that cannot be written (a file size limit standing in for a full disk)
// says so in Morvath's words alone, and leaves nothing behind.
TEST(CliCaptureFile, AFailedXlsxWriteSaysSoInOneMessage) {
  TempFolder folder;
  const std::string file = folder.File("big.xlsx");
  const std::string command = "trap '' XFSZ; ulimit -f 4; exec '" + std::string(MORVATH_CLI) + "' --capture '" + file +
                              "' distill --pressure 760 --final 1 --step 0.01 --capture-step 0.01 Ethanol=5 Water=5 "
                              ">/dev/null 2>'" +
                              folder.File("err") + "'";
  EXPECT_NE(std::system(command.c_str()), 0);
  std::ifstream in(folder.File("err"));
  const std::string err((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(err, "The calculation could not be captured into " + file + ": Cannot save the workbook as " + file +
                     ": Zip generic error ZIP_ERRNO while creating the xlsx file.\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Path()), {}), 1);
}

// A compound name with control characters in it prints escaped, never raw.
TEST(CliText, ControlCharactersInNamesAreShownEscaped) {
  TempFolder folder;
  const std::string db = folder.File("db.xls");
  WriteTestDatabase(db);
  Workbook book = Workbook::Attach(db);
  const std::string evil = "Evil\x1B[2J\x07\xC2\x9B\xE2\x80\xAEtxt.exe\xE2\x81\xA6";
  Worksheet& cmpd = book.ByName("Cmpd Data");
  for (int c = 1; c <= 8; ++c) cmpd.SetCell(6, c, c == 1 ? CellValue::Text(evil) : cmpd.Cell(2, c));
  Worksheet& unifac = book.ByName("UNIFAC");
  unifac.SetCell(6, 1, CellValue::Text(evil));
  unifac.SetCell(6, 18, CellValue::Number(1));
  book.SaveAs(db);

  const std::string shown = "Evil\\x1B[2J\\x07\\u009B\\u202Etxt.exe\\u2066";
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--db", db, "compounds"},
        std::vector<std::string>{"--db", db, "vapor-pressure", "--temperature", "25", evil + "=1", "Water=1"}}) {
    const CliRun run = RunCli(args);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(shown), std::string::npos) << run.out;
    EXPECT_EQ(run.out.find('\x1B'), std::string::npos);
    EXPECT_EQ(run.out.find('\x07'), std::string::npos);
    EXPECT_EQ(run.out.find("\xE2\x80\xAE"), std::string::npos);  // U+202E, right-to-left override
  }
  const CliRun unknown = RunCli({"--db", db, "vapor-pressure", "--temperature", "25", "Evil\x1B=1"});
  EXPECT_EQ(unknown.exitCode, 2);
  EXPECT_EQ(unknown.err.find('\x1B'), std::string::npos) << unknown.err;
  EXPECT_NE(unknown.err.find("\nClosest names in the database:"), std::string::npos) << unknown.err;
}

}  // namespace
}  // namespace morvath::clitest
