// binary-vle end to end on the bundled database.
#include <gtest/gtest.h>

#include <fstream>

#include "cli/cli_runner.h"
#include "cli/sheet_text.h"

namespace morvath::clitest {
namespace {

// The Ideal model gives this pair no azeotrope line, so "OK" is the last line above the blank one.
// Ethanol and UNIFAC or NRTL cases elsewhere can have more lines there, which moves the table
// down.
TEST(CliBinaryVle, PrintsCaptionConditionsLinesAndTheTable) {
  const CliRun run = RunCli({"--model", "Ideal", "binary-vle", "--pressure", "760", "Methanol", "Ethanol"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::vector<std::string> lines = Lines(run.out);
  // Five window lines, one blank line, then 203 table lines: two heading rows and 201 points. The
  // assertion stops the test here because the checks below index into the vector.
  ASSERT_EQ(lines.size(), 5u + 1u + 203u);
  EXPECT_EQ(lines[0], "Binary Morvath (Ideal)");
  EXPECT_EQ(lines[1], "Cmpd 1: Methanol");
  EXPECT_EQ(lines[2], "Cmpd 2: Ethanol");
  EXPECT_EQ(lines[3], "Pressure = 760. mm Hg");
  EXPECT_EQ(lines[4], "OK");
  EXPECT_EQ(lines[5], "");
  EXPECT_EQ(lines[6].rfind("  Press     Temp   LVF(1)", 0), 0u) << lines[6];
  EXPECT_EQ(lines[8].rfind("760.000  78.", 0), 0u) << lines[8];
  // Equal lengths show that the columns are padded to the same width in headings and rows.
  EXPECT_EQ(lines[8].size(), lines[6].size());
}

TEST(CliBinaryVle, JsonHoldsGridAndTableNumbers) {
  const CliRun run = RunCli({"--format", "json", "binary-vle", "--pressure", "760", "Ethanol", "Water"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  // Calling rfind with position 0 can match only at the start, so it works as a starts-with test
  // and fixes the order of the first keys.
  EXPECT_EQ(run.out.rfind("{\"caption\":\"Binary Morvath (UNIFAC)\",\"conditions\":[\"Cmpd 1: Ethanol\",\"Cmpd 2: "
                          "Water\",\"Pressure = 760. mm Hg\"],\"lines\":[",
                          0),
            0u)
      << run.out.substr(0, 200);
  EXPECT_NE(run.out.find("\"grid\":[[\"Press\",\"Temp\","), std::string::npos);
  EXPECT_NE(run.out.find("\"numbers\":[[760,"), std::string::npos);
}

// A pressure this low leaves some points unsolved while others converge. The partial result is
// still printed, with exit code 3 to tell it from a complete run, and the message about the 58
// points stands where "OK" would be.
TEST(CliBinaryVle, PointsWithoutABubblePointAreEmptyAndNullAndExitThree) {
  const CliRun run =
      RunCli({"--format", "json", "binary-vle", "--pressure", "1e-30", "Methyl tert-butyl ether", "m-Xylene"});
  EXPECT_EQ(run.exitCode, 3) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  EXPECT_NE(run.out.find("\"No bubble point found for 58 of the 201 points: no convergence within the pass limit\""),
            std::string::npos)
      << run.out;
  EXPECT_EQ(run.out.find("\"OK\""), std::string::npos);
  // The first point (pure m-Xylene) did not converge: its pressure and liquid stay, the
  // rest is null.
  EXPECT_NE(run.out.find("\"numbers\":[[1e-30,null,0,1e-100,null,null,null,null,1,1,null,null,null,null]"),
            std::string::npos)
      << run.out.substr(run.out.find("\"numbers\""), 120);
  // The flag agrees with exit code 3, and the azeotropes key is still written when points are
  // missing.
  EXPECT_NE(run.out.find(",\"complete\":false,\"azeotropes\":["), std::string::npos);

  // 1e308 is close to the largest double, and here not one point is solved. With no point to show,
  // the output ends at the message: no "OK", no blank line and no table.
  const CliRun none = RunCli({"--model", "NRTL", "binary-vle", "--pressure", "1e308", "Ethanol", "Water"});
  EXPECT_EQ(none.exitCode, 3);
  const std::vector<std::string> lines = Lines(none.out);
  ASSERT_EQ(lines.size(), 5u) << none.out;  // caption, three conditions, the message
  EXPECT_EQ(lines[4].rfind("No bubble point found for any of the 201 points: ", 0), 0u) << lines[4];
}

TEST(CliBinaryVle, TemperatureGivesBubblePressuresAtIt) {
  const CliRun run = RunCli({"--format", "json", "binary-vle", "--temperature", "60", "Ethanol", "Water"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_TRUE(IsJson(run.out));
  EXPECT_NE(run.out.find("\"conditions\":[\"Cmpd 1: Ethanol\",\"Cmpd 2: Water\",\"Temperature = 60. C\"]"),
            std::string::npos)
      << run.out.substr(0, 200);
  EXPECT_NE(run.out.find("\"grid\":[[\"Press\",\"Temp\","), std::string::npos);
  // Pure water first: its vapour pressure at 60 C, then the temperature.
  const size_t numbers = run.out.find("\"numbers\":[[");
  ASSERT_NE(numbers, std::string::npos);
  // The searched text "numbers":[[ is 12 characters long with its quotes, so adding 12 lands on
  // the first digit of the first row.
  EXPECT_EQ(run.out.substr(numbers + 12, 4), "149.") << run.out.substr(numbers, 60);
  EXPECT_NE(run.out.find(",60,", numbers), std::string::npos);

  const CliRun text = RunCli({"binary-vle", "--temperature", "60", "Ethanol", "Water"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  // One line more than in the Ideal test at 760, because the azeotrope line follows "OK". The
  // first point therefore moves from index 8 to index 9.
  ASSERT_EQ(lines.size(), 6u + 1u + 203u);
  EXPECT_EQ(lines[3], "Temperature = 60. C");
  // At a fixed temperature the azeotrope is reported by its pressure and called maximum-pressure.
  // At a fixed pressure the same pair gives a temperature and minimum-boiling, as the capture test
  // below expects.
  EXPECT_EQ(lines[5], "Azeotrope at LMF(1) = 0.9170, 354.07 mm Hg (maximum-pressure)");
  EXPECT_EQ(lines[9].rfind("149.641  60.0000", 0), 0u) << lines[9];
}

// A table whose liquid splits gives its two-liquid ranges before the azeotropes, in the
// list and in JSON; one whose liquid never splits has no "liquidPhases".
TEST(CliBinaryVle, TwoLiquidRangesComeBeforeTheAzeotropes) {
  const CliRun text = RunCli({"binary-vle", "--pressure", "760", "Toluene", "Water"});
  ASSERT_EQ(text.exitCode, 0) << text.err;
  const std::vector<std::string> lines = Lines(text.out);
  ASSERT_GT(lines.size(), 7u);
  EXPECT_EQ(std::vector<std::string>(lines.begin() + 4, lines.begin() + 7),
            (std::vector<std::string>{"OK", "Two liquid phases from LMF(1) = 0.0002 to 0.9962 at 84.39 C",
                                      "Azeotrope at LMF(1) = 0.4439, 84.39 C (heterogeneous)"}));

  const CliRun json = RunCli({"--format", "json", "binary-vle", "--pressure", "760", "Toluene", "Water"});
  ASSERT_EQ(json.exitCode, 0) << json.err;
  EXPECT_TRUE(IsJson(json.out));
  const size_t phases = json.out.find(",\"liquidPhases\":[{\"x1Low\":0.0001");
  ASSERT_NE(phases, std::string::npos) << json.out.substr(json.out.find("\"complete\""));
  for (const char* key :
       {",\"x1High\":0.996", ",\"x1LowVolume\":0.000", ",\"x1HighVolume\":0.999", ",\"temperature\":84.39",
        ",\"pressure\":760}],\"azeotropes\":[{", ",\"kind\":\"heterogeneous\"}]"})
    EXPECT_NE(json.out.find(key, phases), std::string::npos) << key;

  const CliRun stable = RunCli({"--format", "json", "binary-vle", "--pressure", "760", "Ethanol", "Water"});
  EXPECT_EQ(stable.out.find("liquidPhases"), std::string::npos);
  EXPECT_NE(stable.out.find(",\"kind\":\"minimum-boiling\"}]"), std::string::npos);
}

// Giving neither option or both is a usage error, exit code 2, unlike a value that is refused,
// which exits 1.
TEST(CliBinaryVle, TakesExactlyOneOfPressureAndTemperature) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"binary-vle", "Ethanol", "Water"},
        {"binary-vle", "--pressure", "760", "--temperature", "60", "Ethanol", "Water"}}) {
    const CliRun run = RunCli(args);
    // The argument count identifies the failing case: 3 when both options are absent, 7 when both
    // are given.
    EXPECT_EQ(run.exitCode, 2) << args.size();
    EXPECT_TRUE(run.out.empty());
  }
  // -273 is a well-formed number and lies 0.15 degrees above absolute zero, yet it is refused with
  // the same message as text and an empty value.
  for (const char* temperature : {"-273", "abc", ""}) {
    const CliRun run = RunCli({"binary-vle", "--temperature", temperature, "Ethanol", "Water"});
    EXPECT_EQ(run.exitCode, 1) << temperature;
    EXPECT_EQ(run.err, "Enter a valid Temperature\n") << temperature;
  }
}

TEST(CliBinaryVle, RefusedPressureExitsOneWithTheWindowsMessage) {
  // Zero and a negative number parse but are out of range. "7 60x" begins with a digit, so reading
  // only the leading number would let it through.
  for (const char* pressure : {"0", "-5", "abc", "", "7 60x"}) {
    const CliRun run = RunCli({"binary-vle", "--pressure", pressure, "Ethanol", "Water"});
    EXPECT_EQ(run.exitCode, 1) << pressure;
    EXPECT_EQ(run.err, "Enter a valid Pressure\n") << pressure;
    EXPECT_TRUE(run.out.empty());
  }
}

TEST(CliBinaryVle, CaptureCreatesTheWorkbookThenAddsWorksheets) {
  TempFolder folder;
  const std::string file = folder.File("results.xls");
  const CliRun first = RunCli({"--capture", file, "binary-vle", "--pressure", "760", "Ethanol", "Water"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const CliRun second =
      RunCli({"--capture", file, "--model", "NRTL", "binary-vle", "--pressure", "500", "Ethanol", "Ethanol"});
  ASSERT_EQ(second.exitCode, 0) << second.err;

  const Workbook book = Workbook::Attach(file);
  ASSERT_EQ(book.Count(), 2);
  EXPECT_EQ(book.ByPosition(1).Name(), "1");
  // The first worksheet is named without a space, while later ones have a leading space before the
  // number. Code that looks up a sheet by name has to keep that space.
  EXPECT_EQ(book.ByPosition(2).Name(), " 2");

  const Worksheet& sheet = book.ByPosition(1);
  EXPECT_EQ(TextAt(sheet, 1, 1), "Binary Morvath (UNIFAC)");
  EXPECT_EQ(TextAt(sheet, 2, 1), "Cmpd 1: Ethanol");
  EXPECT_EQ(TextAt(sheet, 3, 1), "Cmpd 2: Water");
  EXPECT_EQ(TextAt(sheet, 4, 1), "Pressure = 760. mm Hg");
  // The number of lines above the table varies, so n is found by searching for the heading from
  // row 5 down. All later rows are offsets from it: headings at 5 + n and 6 + n, points from 7 + n
  // to 207 + n, which makes 201.
  int n = 0;
  while (TextAt(sheet, 5 + n, 1) != "Press") ++n;
  // The azeotrope comes after "OK", the table after it.
  EXPECT_EQ(TextAt(sheet, 3 + n, 1), "OK");
  EXPECT_EQ(TextAt(sheet, 4 + n, 1), "Azeotrope at LMF(1) = 0.8973, 78.01 C (minimum-boiling)");
  EXPECT_EQ(TextAt(sheet, 6 + n, 2), "(C)");
  EXPECT_EQ(sheet.Cell(7 + n, 1), CellValue::Number(760));
  EXPECT_EQ(sheet.Cell(7 + n, 3), CellValue::Number(0));    // pure water first
  EXPECT_EQ(sheet.Cell(207 + n, 3), CellValue::Number(1));  // pure ethanol last
  EXPECT_NEAR(sheet.Cell(207 + n, 2).number(), 78.3, 0.5);
  // Nothing may follow the last point, and the 14 columns match the 14 values of a JSON row.
  EXPECT_EQ(sheet.LastRow(), 207 + n);
  EXPECT_EQ(sheet.LastCol(), 14);

  const Worksheet& again = book.ByPosition(2);
  EXPECT_EQ(TextAt(again, 1, 1), "Binary Morvath (NRTL)");
  EXPECT_EQ(TextAt(again, 4, 1), "Pressure = 500. mm Hg");
  // The same compound twice is a pair the NRTL worksheet does not hold.
  EXPECT_EQ(TextAt(again, 5, 1), "Missing Ethanol/Ethanol NRTL Binary Interaction Parameter");
  EXPECT_EQ(TextAt(again, 6, 1), "OK");
  // Here n is 2: "OK" is in row 6, the headings are in rows 7 and 8, and the points fill rows 9 to
  // 209. There is no azeotrope line between them.
  EXPECT_EQ(again.LastRow(), 207 + 2);
}

// With a fit, its worksheet follows the table's: its lines, then the "NRTL" row.
TEST(CliBinaryVle, CaptureOfAFitAddsItsOwnWorksheet) {
  TempFolder folder;
  const std::string file = folder.File("fit.xls");
  const std::string points = folder.File("ew.csv");
  std::ofstream(points) << "x1,y1,T\n0.0966,0.4375,86.7\n0.3965,0.6122,80.7\n0.7472,0.7815,78.41\n";
  const CliRun run = RunCli(
      {"--capture", file, "binary-vle", "--measured", points, "--fit-nrtl", "--pressure", "760", "Ethanol", "Water"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const Workbook book = Workbook::Attach(file);
  ASSERT_EQ(book.Count(), 2);
  const Worksheet& fit = book.ByPosition(2);
  EXPECT_EQ(fit.Name(), " 2");
  EXPECT_EQ(TextAt(fit, 1, 1), "Binary Morvath (UNIFAC)");
  EXPECT_EQ(TextAt(fit, 4, 1), "Pressure = 760. mm Hg");
  EXPECT_EQ(TextAt(fit, 5, 1).rfind("NRTL fit to 3 points (6 values; ", 0), 0u) << TextAt(fit, 5, 1);
  const int last = fit.LastRow();
  EXPECT_EQ(TextAt(fit, last - 1, 1), "A");
  EXPECT_EQ(TextAt(fit, last - 1, 5), "alpha");
  EXPECT_EQ(TextAt(fit, last, 1), "Ethanol");
  EXPECT_EQ(fit.Cell(last, 5), CellValue::Number(0.2937));
  EXPECT_EQ(TextAt(fit, last - 3, 1).rfind("Herington area test: ", 0), 0u) << TextAt(fit, last - 3, 1);
}

TEST(CliBinaryVle, CaptureIntoAFileThatIsNoWorkbookLeavesItAlone) {
  TempFolder folder;
  const std::string file = folder.File("notes.xls");
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // the program opens the file.
  std::ofstream(file) << "keep me\n";
  const CliRun run = RunCli({"--capture", file, "binary-vle", "--pressure", "760", "Ethanol", "Water"});
  EXPECT_EQ(run.exitCode, 1);
  // Only the start of the message is fixed; the reason after the colon is left open.
  EXPECT_EQ(run.err.rfind("The calculation could not be captured into " + file + ": ", 0), 0u) << run.err;
  std::ifstream in(file);
  std::string content;
  std::getline(in, content);
  EXPECT_EQ(content, "keep me");
}

// The existing names are 1 and 3. Counting sheets would suggest 3, which is taken, so the capture
// becomes 4 and goes last. The gap at 2 is not filled.
TEST(CliBinaryVle, CaptureTakesTheNextFreeSheetName) {
  TempFolder folder;
  const std::string file = folder.File("results.xls");
  Workbook book = Workbook::Create();
  book.SetName(1, "1");
  book.AddAfter(1);
  book.SetName(2, " 3");
  book.SaveAs(file);
  const CliRun run = RunCli({"--capture", file, "binary-vle", "--pressure", "760", "Ethanol", "Water"});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  const Workbook kept = Workbook::Attach(file);
  ASSERT_EQ(kept.Count(), 3);
  EXPECT_EQ(kept.ByPosition(2).Name(), " 3");
  EXPECT_EQ(kept.ByPosition(3).Name(), " 4");
}

}  // namespace
}  // namespace morvath::clitest
