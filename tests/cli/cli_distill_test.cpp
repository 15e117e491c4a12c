// distill end to end on the bundled database.
#include <gtest/gtest.h>

#include "cli_runner.h"
#include "sheet_text.h"

namespace morvath::clitest {
namespace {

TEST(CliDistill, FiveAndFiveLitresDownToFourSampleTenAndFive) {
  TempFolder folder;
  const std::string file = folder.File("run.xls");
  const CliRun run =
      RunCli({"--capture", file, "distill", "--pressure", "760", "--final", "4", "Ethanol=5", "Water=5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), 11u);
  EXPECT_EQ(lines[0], "Simple Distillation Calculator (UNIFAC)");
  EXPECT_EQ(lines[1], "Cmpd  1=  Ethanol");
  EXPECT_EQ(lines[2], "Cmpd  2=  Water");
  EXPECT_EQ(lines[3], "Pressure = 760. mm Hg");
  EXPECT_EQ(lines[4].rfind("Final Pot Temperature =", 0), 0u);
  EXPECT_EQ(lines[5], "OK");
  EXPECT_EQ(lines[7], "Final Pot  Ethanol  Water  Total");
  EXPECT_EQ(lines[8].rfind("Initial", 0), 0u);
  EXPECT_EQ(lines[10], "Sampled rows of the run:");
  // The lines up to the "Sampled rows" title are 11, and 11 + 2 + 3 = 16.
  EXPECT_EQ(lines.size(), 16u);  // two heading rows, three sampled rows (10, 5 and the last, 4)

  const Workbook book = Workbook::Attach(file);
  const Worksheet& sheet = book.ByPosition(1);
  // The worksheet repeats the printed lines but leaves out the blank line and the pot summary.
  // Rows 1 to 6 hold the text, 7 and 8 the headings, and 9 to 11 the sampled rows.
  EXPECT_EQ(TextAt(sheet, 1, 1), lines[0]);
  EXPECT_EQ(TextAt(sheet, 2, 1), lines[1]);
  EXPECT_EQ(TextAt(sheet, 4, 1), lines[3]);
  EXPECT_EQ(TextAt(sheet, 5, 1), lines[4]);
  EXPECT_EQ(TextAt(sheet, 6, 1), "OK");
  EXPECT_EQ(TextAt(sheet, 7, 1), "Pressure");
  EXPECT_EQ(TextAt(sheet, 7, 10), "Cum Dist");
  EXPECT_EQ(TextAt(sheet, 8, 5), "VF( 1)");
  // Column 4 is the pot volume. Samples are 5 litres apart from the starting volume, and the end
  // volume is added even though it is only 1 litre further on.
  EXPECT_EQ(sheet.Cell(9, 4), CellValue::Number(10));
  EXPECT_EQ(sheet.Cell(10, 4), CellValue::Number(5));
  EXPECT_EQ(sheet.Cell(11, 4), CellValue::Number(4));
  EXPECT_EQ(sheet.LastRow(), 11);
  EXPECT_EQ(sheet.LastCol(), 10);
}

TEST(CliDistill, ShotsChainAndTheCaptureHoldsTheWholeRun) {
  TempFolder folder;
  const std::string file = folder.File("run.xls");
  // A shot lists the volumes added in compound order, then the volume to distil down to. The first
  // run leaves 4; adding 3 and 0 gives 7, distilled to 5; adding 0 and 1 gives 6, distilled to 2.
  const CliRun run = RunCli({"--capture", file, "--format", "json", "distill", "--pressure", "760", "--final", "4",
                             "--shot", "3,0:5", "--shot", "0,1:2", "Ethanol=5", "Water=5"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  EXPECT_NE(run.out.find("\"grid\":[[\"Final Pot\",\"Ethanol\",\"Water\",\"Total\"],[\"Initial\","), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("[\"Shot 2\","), std::string::npos);

  const Workbook book = Workbook::Attach(file);
  const Worksheet& sheet = book.ByPosition(1);
  // Sampled pot volumes of the three shots, each ending at its final volume: 10, 5
  // and 4; 7 and 5; 6 and 2.
  int row = 1;
  while (TextAt(sheet, row, 1) != "Pressure") ++row;
  // Sampling starts again with each shot. From 6 the next step of 5 would be 1, below the end
  // volume, so only 6 and 2 appear.
  const double pots[] = {10, 5, 4, 7, 5, 6, 2};
  for (int i = 0; i < 7; ++i) {
    ASSERT_TRUE(sheet.Cell(row + 2 + i, 4).isNumber()) << i;
    // The volumes are sums carried from shot to shot, so a tiny rounding difference is allowed.
    EXPECT_NEAR(sheet.Cell(row + 2 + i, 4).number(), pots[i], 1e-12) << i;
  }
  // Seven samples starting at row + 2 end at row + 8, so the whole chain is captured without
  // further headings between shots.
  EXPECT_EQ(sheet.LastRow(), row + 8);
}

TEST(CliDistill, EthanolAndWaterNearExhaustionEndWithFiniteValues) {
  const CliRun run = RunCli({"--format", "json", "distill", "--pressure", "760", "--final", "2", "--capture-step", "1",
                             "Ethanol=3", "Water=7"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  // binary-vle writes null for a value it could not find, so both null and nan are ruled out here,
  // along with a check that the output parses.
  EXPECT_EQ(run.out.find("null"), std::string::npos);
  EXPECT_EQ(run.out.find("nan"), std::string::npos);
}

TEST(CliDistill, ARunBeyondTheWorksheetIsCapturedAsFarAsItFitsAndSaysSo) {
  TempFolder folder;
  const std::string file = folder.File("long.xls");
  // Each of the three distillations goes from 33 litres to 1 in steps of 0.001. That is 32000
  // steps plus the starting row, 32001 rows each and 96003 together.
  const CliRun run = RunCli({"--model",    "Ideal",  "--capture", file,     "--format",       "json",     "distill",
                             "--pressure", "760",    "--step",    "0.001",  "--capture-step", "0.001",    "--final",
                             "1",          "--shot", "32,0:1",    "--shot", "32,0:1",         "Water=32", "Ethanol=1"});
  ASSERT_EQ(run.exitCode, 3) << run.err;  // calculated, the capture cut
  EXPECT_NE(run.out.find("\"complete\":false}"), std::string::npos);
  // 96003 - 30476 = 65527 sampled rows are kept, which leaves 9 of the 65536 rows for everything
  // else on the sheet.
  EXPECT_EQ(run.err, "The worksheet holds 65536 rows: 30476 of the 96003 sampled rows were left out of the capture\n");
  const Workbook book = Workbook::Attach(file);
  EXPECT_EQ(book.ByPosition(1).LastRow(), 65536);
}

TEST(CliDistill, APotOfTwoLiquidsIsNamedInTheListAndInJson) {
  // Water alone for a litre, then a litre of toluene added: two liquids until it is gone.
  const std::vector<std::string> args = {"distill", "--pressure", "760",   "--final",   "4",      "--step",
                                         "0.01",    "--shot",     "1,0:3", "Toluene=0", "Water=5"};
  const CliRun text = RunCli(args);
  ASSERT_EQ(text.exitCode, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_GE(lines.size(), 8u);
  EXPECT_EQ(lines[5], "Two liquid phases in the pot from 1.00 L distilled");
  EXPECT_EQ(lines[6], "One liquid phase again from 2.21 L distilled");
  EXPECT_EQ(lines[7], "OK");

  std::vector<std::string> json = {"--format", "json"};
  json.insert(json.end(), args.begin(), args.end());
  const CliRun run = RunCli(json);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  EXPECT_NE(run.out.find(",\"complete\":true,\"liquidPhases\":[{\"from\":1,\"to\":2.2"), std::string::npos) << run.out;
  // A run that stays one liquid has none.
  const CliRun one =
      RunCli({"--format", "json", "distill", "--pressure", "760", "--final", "4", "Ethanol=5", "Water=5"});
  EXPECT_EQ(one.out.find("liquidPhases"), std::string::npos);
}

TEST(CliDistill, RefusalsAndUsageErrors) {
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    // An empty text marks a usage error: the test then asks only that some message is printed, not
    // which one.
    std::string err;
  };
  // Exit code 1 is for a well-formed value that is refused, 2 for arguments of the wrong shape. A
  // final volume of 10 equals 5 + 5 and fails because it must be strictly less. Shot 1,1:9 fails
  // because the pot then holds only 4 + 1 + 1 = 6. Shot 1:3 has one volume for two compounds, 1,1
  // has no final volume, and five shots are too many.
  const Case cases[] = {
      {{"--final", "10", "Ethanol=5", "Water=5"}, 1, "Final Volume must be less than Initial Volume\n"},
      {{"--final", "0", "Ethanol=5", "Water=5"}, 1, "Final Volume must be Non-Zero\n"},
      {{"--final", "4", "--step", "0", "Ethanol=5", "Water=5"}, 1, "Enter a Positive Step Volume\n"},
      {{"--final", "4", "--capture-step", "-1", "Ethanol=5", "Water=5"}, 1, "Enter a Positive Step Volume\n"},
      {{"--final", "4", "--shot", "1,x:3", "Ethanol=5", "Water=5"}, 1, "Enter a valid Volume\n"},
      {{"--final", "4", "--shot", "1,1:9", "Ethanol=5", "Water=5"},
       1,
       "Final Volume must be less than Initial Volume\n"},
      {{"--final", "4", "--shot", "1:3", "Ethanol=5", "Water=5"}, 2, ""},
      {{"--final", "4", "--shot", "1,1", "Ethanol=5", "Water=5"}, 2, ""},
      {{"--final", "4", "--shot", "1,1:1", "--shot", "1,1:1", "--shot", "1,1:1", "--shot", "1,1:1", "--shot", "1,1:1",
        "Ethanol=5", "Water=5"},
       2,
       ""},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"distill", "--pressure", "760"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args);
    EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
    if (!c.err.empty()) {
      EXPECT_EQ(run.err, c.err);
    } else {
      EXPECT_FALSE(run.err.empty());
    }
    // Standard output stays empty even when the first distillation is valid and only a later shot
    // is refused, so no partial result is printed.
    EXPECT_TRUE(run.out.empty());
  }
}

}  // namespace
}  // namespace morvath::clitest
