// vapor-pressure, boiling-point, dew-point and saturation end to end on the bundled database.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <cstdio>

#include "cli_runner.h"
#include "sheet_text.h"
#include "test_database.h"
#include "workbook/workbook.h"

namespace morvath::clitest {
namespace {

// Indexed by column - 1. The first is empty because the column of compound names has no heading.
const std::vector<std::string> kHeadings = {"",      "Liq Vol",        "Liq Vol Frac", "Liq Mol Frac", "Pure VapPress",
                                            "Gamma", "Vap Part Press", "Vap Mol Frac", "Vap Vol Frac"};

struct StandardCase {
  std::vector<std::string> args;
  std::vector<std::string> printed;  // caption, conditions and list lines, in order
  std::vector<std::string> names;
  int conditions;
  // The first data column: the liquid's litres, or the dew point's vapour's.
  std::pair<const char*, const char*> volumeColumn = {"Liq Vol", "(Liters)"};
};

// The header lines printed and captured, then the grid in 9 columns right below them.
void ExpectStandardRun(const StandardCase& c) {
  TempFolder folder;
  const std::string file = folder.File("captures.xls");
  std::vector<std::string> args = {"--capture", file};
  args.insert(args.end(), c.args.begin(), c.args.end());
  const CliRun run = RunCli(args);
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  ASSERT_GE(lines.size(), c.printed.size() + 1 + 2 + c.names.size());
  for (size_t i = 0; i < c.printed.size(); ++i) EXPECT_EQ(lines[i], c.printed[i]);
  EXPECT_EQ(lines[c.printed.size()], "");
  EXPECT_EQ(lines[c.printed.size() + 3].rfind(c.names[0], 0), 0u);

  const Workbook book = Workbook::Attach(file);
  ASSERT_EQ(book.Count(), 1);
  const Worksheet& sheet = book.ByPosition(1);
  EXPECT_EQ(sheet.Name(), "1");
  for (size_t i = 0; i < c.printed.size(); ++i) EXPECT_EQ(TextAt(sheet, 1 + static_cast<int>(i), 1), c.printed[i]);
  const int gridRow = 1 + static_cast<int>(c.printed.size());
  for (int col = 1; col <= 9; ++col)
    EXPECT_EQ(TextAt(sheet, gridRow, col), col == 2 ? c.volumeColumn.first : kHeadings[col - 1]);
  EXPECT_EQ(TextAt(sheet, gridRow + 1, 2), c.volumeColumn.second);
  for (size_t i = 0; i < c.names.size(); ++i)
    EXPECT_EQ(TextAt(sheet, gridRow + 2 + static_cast<int>(i), 1), c.names[i]);
  EXPECT_EQ(sheet.LastRow(), gridRow + 1 + static_cast<int>(c.names.size()));
  EXPECT_EQ(sheet.LastCol(), 9);

  std::vector<std::string> json = {"--format", "json"};
  json.insert(json.end(), c.args.begin(), c.args.end());
  const CliRun asJson = RunCli(json);
  EXPECT_EQ(asJson.exitCode, 0);
  EXPECT_TRUE(IsJson(asJson.out));
  EXPECT_NE(asJson.out.find("\"numbers\":{\"SysTemp\":"), std::string::npos);
  EXPECT_EQ(asJson.out.substr(asJson.out.size() - 18), ",\"complete\":true}\n");
}

// 10 C is below Toluene's lower Antoine limit of 13, which adds a warning to the list but does not
// fail the run: "OK" and exit code 0 still follow.
TEST(CliVaporPressure, ThreeListLinesPutTheGridHeadingInRowSix) {
  ExpectStandardRun({{"vapor-pressure", "--temperature", "10", "Ethanol=1", "Toluene=1"},
                     {"Vapor Pressure Calculator (UNIFAC)", "Temperature = 10. C",
                      "Temperature below AntTmin (13) for Toluene", "Total Pressure 28.52 mm Hg", "OK"},
                     {"Ethanol", "Toluene"},
                     1});
}

TEST(CliBoilingPoint, ListsTheBoilingPointAndCapturesTheGrid) {
  // The value printed without --precise, 0.14 C below the 100.08 C of the dew point test for the
  // same water and pressure.
  ExpectStandardRun(
      {{"--model", "Ideal", "boiling-point", "--pressure", "760", "Water=1"},
       {"Boiling Point Calculator (Ideal)", "System Pressure = 760. mm Hg", "Boiling Point 99.94 C", "OK"},
       {"Water"},
       1});
}

TEST(CliDewPoint, ListsTheDewPointAndCapturesTheGrid) {
  ExpectStandardRun({{"--model", "Ideal", "dew-point", "--pressure", "760", "Water=1"},
                     {"Dew Point Calculator (Ideal)", "System Pressure = 760. mm Hg", "Dew Point 100.08 C", "OK"},
                     {"Water"},
                     1,
                     {"Vap Vol", "(L as liquid)"}});
}

TEST(CliDewPoint, JsonNumbersAreTheBoilingPointsAndSayWhetherItConverged) {
  const CliRun run = RunCli({"--format", "json", "dew-point", "--pressure", "760", "Ethanol=1", "Water=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  ASSERT_TRUE(IsJson(run.out));
  const CliRun boil = RunCli({"--format", "json", "boiling-point", "--pressure", "760", "Ethanol=1", "Water=1"});
  // The same names in the same order after "numbers".
  auto keys = [](const std::string& json) {
    std::vector<std::string> names;
    // Each hit is the closing quote of a key, and the search back from it finds the opening one,
    // so "Gamma":[ gives Gamma. The first name collected is "numbers" itself. The ++at steps past
    // the hit, without which the loop would find it again for ever.
    for (size_t at = json.find("\"numbers\""); (at = json.find("\":", at)) != std::string::npos; ++at) {
      const size_t open = json.rfind('"', at - 1);
      names.push_back(json.substr(open + 1, at - open - 1));
    }
    return names;
  };
  EXPECT_EQ(keys(run.out), keys(boil.out));
  EXPECT_NE(run.out.find("\"converged\":true"), std::string::npos);
  EXPECT_NE(run.out.find("\"caption\":\"Dew Point Calculator (UNIFAC)\""), std::string::npos);

  // Water's Antoine pressure stays below 10^7.99, about 9.8e7 mm Hg, however hot it gets, so 1e12
  // has no solution. The run still prints its JSON, and exit code 3 tells this apart from refused
  // input.
  const CliRun unreachable = RunCli({"--format", "json", "dew-point", "--pressure", "1e12", "Water=1"});
  EXPECT_EQ(unreachable.exitCode, 3) << unreachable.err;
  EXPECT_NE(unreachable.out.find("\"converged\":false"), std::string::npos);
  EXPECT_NE(unreachable.out.find("No dew point found for the vapour: "), std::string::npos);
  // Where the solve stopped is no result: only the vapour given is a number, as in the grid.
  for (const char* unknown : {"SysTemp", "LiqVolFrac", "LiqMolFrac", "PureVapPress", "Gamma", "VapPartPress"})
    EXPECT_NE(unreachable.out.find("\"" + std::string(unknown) + "\":null"), std::string::npos) << unknown;
  EXPECT_NE(unreachable.out.find("\"VapMolFrac\":[1"), std::string::npos) << unreachable.out;
}

TEST(CliSaturation, ListRowsStartAtRowFour) {
  // Acetone is given without an amount because the amount that dissolves is the answer. The
  // caption and two conditions fill rows 1 to 3, which puts the list in row 4.
  ExpectStandardRun({{"saturation", "--pressure", "760", "--temperature", "60", "Acetone", "Water=1"},
                     {"Saturation Point Calculator (UNIFAC)", "System Pressure = 760. mm Hg",
                      "System Temperature =60. C", "Solvent will dissolve 2.99 Kilograms Acetone", "OK"},
                     {"Acetone", "Water"},
                     2});
}

TEST(CliStandard, WhatWasNotComputedIsNoResultAndExitsThree) {
  struct Case {
    std::vector<std::string> args;
    std::vector<std::string> lines;  // the list, in full
    std::string nullNumber;          // a number that JSON gives as null
  };
  const Case cases[] = {
      {{"boiling-point", "--pressure", "1e12", "Ethanol=1", "Water=1"},
       {"No bubble point found for the liquid: no convergence within the pass limit"},
       "\"SysTemp\":null"},
      {{"--model", "Ideal", "vapor-pressure", "--temperature", "-212.041", "o-Xylene=4.79", "Propionic acid=0.5"},
       {"Temperature below AntTmin (40) for o-Xylene", "Temperature below AntTmin (49) for Propionic acid",
        "Could not evaluate o-Xylene: a value is not finite",
        "Could not evaluate Propionic acid: a value is not finite",
        "The Total Pressure could not be computed: it is not a finite number"},
       "\"SysPress\":null"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, 3) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    // Both cases print a caption and one condition, so the list starts at index 2. The strict
    // comparison makes sure that the line after the list exists as well.
    ASSERT_GT(lines.size(), 2 + c.lines.size());
    EXPECT_EQ(std::vector<std::string>(lines.begin() + 2, lines.begin() + 2 + static_cast<long>(c.lines.size())),
              c.lines);
    EXPECT_EQ(lines[2 + c.lines.size()], "");  // then the grid
    // "inf" and "nan" are searched for in the whole output, grid and names included, so a compound
    // added to these cases must not contain them. The line break before the other two keeps the
    // caption "Boiling Point Calculator" on the first line from matching.
    for (const char* word : {"inf", "nan", "\nOK", "\nBoiling Point "})
      EXPECT_EQ(run.out.find(word), std::string::npos) << word;

    std::vector<std::string> json = {"--format", "json"};
    json.insert(json.end(), c.args.begin(), c.args.end());
    const CliRun asJson = RunCli(json);
    EXPECT_EQ(asJson.exitCode, 3);
    EXPECT_TRUE(IsJson(asJson.out));
    EXPECT_NE(asJson.out.find(c.nullNumber), std::string::npos) << asJson.out;
    EXPECT_NE(asJson.out.find(",\"complete\":false}"), std::string::npos);
  }
}

TEST(CliGlobal, PreciseIsSaidInTheCaptionOfEveryCalculationThatSolvesBubblePoints) {
  struct Case {
    std::vector<std::string> args;
    std::string caption;
  };
  // The last case is the counterpart: a vapour pressure at a given temperature solves no bubble
  // point, so its caption stays the same even with --precise.
  const Case cases[] = {
      {{"--precise", "boiling-point", "--pressure", "760", "Water=1"}, "Boiling Point Calculator (UNIFAC, precise)"},
      {{"--precise", "--model", "Ideal", "binary-vle", "--pressure", "760", "Benzene", "Toluene"},
       "Binary Morvath (Ideal, precise)"},
      {{"--precise", "distill", "--pressure", "760", "--final", "8", "Ethanol=5", "Water=5"},
       "Simple Distillation Calculator (UNIFAC, precise)"},
      {{"--precise", "vapor-pressure", "--temperature", "25", "Water=1"}, "Vapor Pressure Calculator (UNIFAC)"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // at() throws on empty output, where [0] would be undefined; the checks above don't end the
    // test when a run fails.
    EXPECT_EQ(Lines(run.out).at(0), c.caption);
  }
}

TEST(CliStandard, RefusedValuesAndCalculationsExitOneWithTheWindowsMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // A single volume may be zero as long as the total is not, while a negative or empty one is
  // refused by itself. -273 is refused as a temperature, though -212.041 is accepted in the test
  // above.
  const Case cases[] = {
      {{"vapor-pressure", "--temperature", "-273", "Water=1"}, "Enter a valid Temperature"},
      {{"vapor-pressure", "--temperature", "25", "Water=-1"}, "Enter a valid Volume"},
      {{"vapor-pressure", "--temperature", "25", "Water="}, "Enter a valid Volume"},
      {{"vapor-pressure", "--temperature", "25", "Water=0", "Ethanol=0"}, "Total Volume must be Non Zero"},
      {{"boiling-point", "--pressure", "0", "Water=1"}, "Enter a valid Pressure"},
      {{"dew-point", "--pressure", "-1", "Water=1"}, "Enter a valid Pressure"},
      {{"dew-point", "--pressure", "760", "Water=0"}, "Total Volume must be Non Zero"},
      {{"saturation", "--pressure", "760", "--temperature", "x", "Acetone", "Water=1"}, "Enter a valid Temeperature"},
  };
  for (const Case& c : cases) {
    const CliRun run = RunCli(c.args);
    EXPECT_EQ(run.exitCode, 1) << c.message;
    // The whole error text is compared, spelling and line end included, so a change of wording in
    // the program must be made here too.
    EXPECT_EQ(run.err, c.message + "\n");
    EXPECT_TRUE(run.out.empty());
  }
}

// A condition line never shows another value than the one calculated with: where its
// format would, it shows the digits needed, in the text, the JSON and the capture.
TEST(CliStandard, AConditionLineShowsTheValueCalculatedWith) {
  const struct {
    std::vector<std::string> args;
    const char* condition;
  } cases[] = {
      {{"boiling-point", "--pressure", "0.001", "Ethanol=1", "Water=1"}, "System Pressure = 0.001 mm Hg"},
      {{"vapor-pressure", "--temperature", "25.37", "Ethanol=1"}, "Temperature = 25.37 C"},
      {{"vapor-pressure", "--temperature", "25", "Ethanol=1"}, "Temperature = 25. C"},
      {{"binary-vle", "--temperature", "60.25", "Ethanol", "Water"}, "Temperature = 60.25 C"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.condition);
    TempFolder folder;
    std::vector<std::string> args = {"--capture", folder.File("c.xls")};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun run = RunCli(args);
    EXPECT_NE(run.out.find(std::string("\n") + c.condition + "\n"), std::string::npos) << run.out;
    const Workbook book = Workbook::Attach(folder.File("c.xls"));
    const Worksheet& sheet = book.ByPosition(1);
    bool captured = false;
    for (int r = 1; r <= 4; ++r) captured = captured || TextAt(sheet, r, 1) == c.condition;
    EXPECT_TRUE(captured);
    std::vector<std::string> json = {"--format", "json"};
    json.insert(json.end(), c.args.begin(), c.args.end());
    EXPECT_NE(RunCli(json).out.find(std::string("\"") + c.condition + "\""), std::string::npos);
  }
}

TEST(CliStandard, TheSameCompoundMayBeGivenTwice) {
  const CliRun run = RunCli({"--model", "Ideal", "vapor-pressure", "--temperature", "25", "Water=1", "Water=3"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Caption, temperature, total pressure, "OK", a blank line, two heading lines and two rows: the
  // two entries are not merged into one.
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[7].rfind("Water", 0), 0u);
  EXPECT_EQ(lines[8].rfind("Water", 0), 0u);
  // The second entry's share of the liquid is 3 / (1 + 3) = 0.75.
  EXPECT_NE(lines[8].find("0.7500000"), std::string::npos) << lines[8];
}

TEST(CliCapture, TheFileNameTakesTheRuleOfSaveAsAndAForeignFileIsLeftAlone) {
  TempFolder folder;
  const std::string ods = folder.File("book.ods"), xlsx = folder.File("book.xlsx");
  for (const std::string& file : {ods, xlsx}) std::ofstream(file) << "not ours";
  CliRun run = RunCli({"--capture", ods, "vapor-pressure", "--temperature", "25", "Water=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Workbook::Attach(ods + ".xls").ByPosition(1).Name(), "1");

  run = RunCli({"--capture", xlsx, "vapor-pressure", "--temperature", "25", "Water=1"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find("capture into a new file instead"), std::string::npos) << run.err;
  for (const std::string& file : {ods, xlsx}) {
    std::ifstream in(file);
    std::string text;
    std::getline(in, text);
    EXPECT_EQ(text, "not ours") << file;  // left as it was
  }
  EXPECT_FALSE(std::filesystem::exists(xlsx + ".xls"));

  // The extension in any letter case; no file name at all is a usage error.
  run = RunCli({"--capture", folder.File("upper.XLS"), "vapor-pressure", "--temperature", "25", "Water=1"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(Workbook::Attach(folder.File("upper.XLS")).Count(), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.File("upper.XLS.xls")));
  for (const std::string& name : {std::string(), folder.Path().string() + "/", folder.File(".")}) {
    run = RunCli({"--capture", name, "vapor-pressure", "--temperature", "25", "Water=1"});
    EXPECT_EQ(run.exitCode, 2) << name;
    EXPECT_EQ(run.err, "--capture takes the file name of a workbook, not \"" + name + "\"\n");
  }
  EXPECT_FALSE(std::filesystem::exists(folder.File(".xls")));
}

// A compound of no liquid contributes no vapour, however large its activity coefficient
// (250 CH3 groups make Ethanol's huge but finite).
TEST(CliStandard, ACompoundOfNoLiquidContributesNoPressure) {
  TempFolder folder;
  const std::string db = folder.File("db.xls");
  WriteTestDatabase(db);
  Workbook book = Workbook::Attach(db);
  Worksheet& unifac = book.ByName("UNIFAC");
  unifac.SetCell(4, 2, CellValue::Number(250));
  unifac.SetCell(4, 3, CellValue());
  unifac.SetCell(4, 16, CellValue());
  book.SaveAs(db);
  // As though it were not there: the total pressure and the dew point of water alone.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"vapor-pressure", "--temperature", "100"}, "Total Pressure 757.92 mm Hg"},
      {{"dew-point", "--pressure", "760"}, "Dew Point 100.08 C"},
  };
  for (const auto& [command, line] : cases) {
    std::vector<std::string> args = {"--db", db};
    args.insert(args.end(), command.begin(), command.end());
    args.push_back("Water=1");
    const CliRun alone = RunCli(args);
    args.push_back("Ethanol=0");
    const CliRun withNone = RunCli(args);
    EXPECT_EQ(alone.exitCode, 0) << alone.err;
    EXPECT_EQ(withNone.exitCode, 0) << withNone.err;
    EXPECT_NE(alone.out.find(line), std::string::npos) << alone.out;
    EXPECT_NE(withNone.out.find(line), std::string::npos) << withNone.out;
  }
}

}  // namespace
}  // namespace morvath::clitest
