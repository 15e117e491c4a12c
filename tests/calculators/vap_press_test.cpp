#include "calculators/vap_press_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "simple_test_support.h"

namespace morvath {
namespace {

using simpletest::Captures;
using simpletest::GridRow;
using simpletest::IdealState;
using simpletest::kMethanol;
using simpletest::kWater;
using Lines = std::vector<std::string>;

using VapPressWindow = simpletest::CalculatorWindow<VapPressCalculator, VapPressInputs>;

TEST(VapPressActivation, CaptionVolumesLabelsAndHiddenGrid) {
  MixtureState s = IdealState({kMethanol, kWater});
  GridModel grid;
  VapPressCalculator calc(s, grid);
  EXPECT_EQ(calc.Caption(), "Vapor Pressure Calculator");

  // These texts differ from the defaults on purpose: only then can the checks below tell a field
  // that Activate resets from one it leaves alone.
  VapPressInputs inputs;
  inputs.temperature = "40";
  inputs.volumes = {"3", "4", "5", "6", "7", "8"};
  calc.Activate(inputs);
  EXPECT_EQ(calc.Caption(), "Vapor Pressure Calculator (Ideal)");
  EXPECT_EQ(inputs.temperature, "40");  // the temperature keeps its text
  EXPECT_EQ(inputs.volumes, (VolumeTexts{"1", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(calc.TotalText(inputs.volumes), "1");
  EXPECT_EQ(calc.CompoundName(0), "Methanol");
  EXPECT_EQ(calc.CompoundName(1), "Water");
  EXPECT_EQ(calc.CompoundName(2), "");
  EXPECT_TRUE(calc.VolumeShown(0) && calc.VolumeShown(1));
  EXPECT_FALSE(calc.CompoundShown(2) || calc.VolumeShown(2));
  EXPECT_FALSE(grid.Visible());
  // Two heading rows plus one for each of the two compounds, laid out although the grid is still
  // hidden.
  EXPECT_EQ(grid.Rows(), 4);
  EXPECT_EQ(grid.Text(0, 1), "Liq Vol");
  EXPECT_EQ(VapPressInputs::Defaults().temperature, "25");
}

TEST(VapPressTotal, SumsTheShownVolumeFieldsOnly) {
  MixtureState s = IdealState({kMethanol, kWater});
  GridModel grid;
  VapPressCalculator calc(s, grid);
  EXPECT_EQ(calc.TotalText({"1.5", "1.5", "9", "0", "0", "0"}), "3");
  EXPECT_EQ(calc.TotalText({"0.1", "0.2", "0", "0", "0", "0"}), "0.3");
  EXPECT_EQ(calc.TotalText({"abc", "2x", "0", "0", "0", "0"}), "2");
}

// Reference texts from an independent evaluation of Raoult's law (gamma = 1) with the
// Antoine constants of data/compounds/cmpd-data.tsv at 50 C, volumes 1 + 1 litres.
TEST(VapPressCalculate, IdealMethanolWaterAtFifty) {
  VapPressWindow w(IdealState({kMethanol, kWater}));
  w.inputs.temperature = "50";
  w.inputs.volumes = {"1", "1", "0", "0", "0", "0"};
  const auto out = w.Calculate();

  EXPECT_FALSE(out.refusal);
  EXPECT_EQ(out.lines, (Lines{"Total Pressure 192.68 mm Hg", "OK"}));
  EXPECT_EQ(w.calc.Lines(), out.lines);
  EXPECT_TRUE(out.gridVisible);
  // After name and volume come the liquid volume and mole fractions, pure vapour pressure,
  // activity coefficient, partial pressure, and vapour mole and volume fractions. For Methanol,
  // 0.3083184 x 416.78 gives 128.50, and 128.50 / 192.68 gives 0.6669.
  EXPECT_EQ(GridRow(w.grid, 2), (Lines{"Methanol", "1", "0.5000000", "0.3083184", "416.78", "1.00000", "128.50",
                                       "0.6669184", "0.8179132"}));
  EXPECT_EQ(GridRow(w.grid, 3),
            (Lines{"Water", "1", "0.5000000", "0.6916816", "92.78", "1.00000", "64.18", "0.3330816", "0.1820868"}));
  // The state keeps the total unrounded and the temperature in kelvin, while the list and inputs
  // use two decimals and Celsius.
  EXPECT_DOUBLE_EQ(w.state.SysPress, 192.67780752929332);
  EXPECT_DOUBLE_EQ(w.state.SysTemp, 50 + 273.15);
}

// Mole fraction and activity coefficient are both 1 here, so the total is the bare Antoine value
// at the default 25 C, and the pure and partial pressure columns must match.
TEST(VapPressCalculate, SingleCompoundGivesItsOwnVapourPressure) {
  VapPressWindow w(IdealState({kWater}));
  const auto out = w.Calculate();
  const double pure = std::pow(10.0, kWater.AntA - kWater.AntB / (kWater.AntC + 25));
  EXPECT_NEAR(w.state.SysPress, pure, 1e-9 * pure);
  EXPECT_EQ(out.lines, (Lines{"Total Pressure 23.84 mm Hg", "OK"}));
  EXPECT_EQ(w.grid.Text(2, 7), "1.0000000");
  EXPECT_EQ(w.grid.Text(2, 8), "1.0000000");
  EXPECT_EQ(w.grid.Text(2, 4), w.grid.Text(2, 6));
}

TEST(VapPressCalculate, ZeroVolumeCompoundShowsZeroFractionsUnderUnifac) {
  simpletest::PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  VapPressWindow w(m.state);
  w.Calculate();
  for (int c : {2, 3, 7, 8}) EXPECT_EQ(w.grid.Text(3, c), "0.0000000") << c;
  // An absent compound is held as 1e-100 in the state and only displayed as zero, so code that
  // compares this fraction with 0 would not find it.
  EXPECT_EQ(w.state.LiqMolFrac[2], 1e-100);
}

TEST(VapPressCalculate, LinesInOrderModelRangeTotalOk) {
  simpletest::PreparedMixture m({"Water", "Trichloroethylene", "1-Butanol"}, ActivityModel::Unifac);
  VapPressWindow w(m.state);
  w.inputs.volumes = {"1", "1", "1", "0", "0", "0"};
  const auto out = w.Calculate();

  Lines expected = ModelWarningLines(w.state);
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(expected.front(), "Missing ClCC, H2O Unifac Interaction Parameter");
  expected.push_back("Temperature below AntTmin (37) for 1-Butanol");
  double total = 0;
  for (int i = 1; i <= 3; ++i) total += w.state.VapPartPress[i];
  expected.push_back("Total Pressure " + FormatNumber(total, "####0.00") + " mm Hg");
  // Water hardly takes trichloroethylene: the liquid is two, listed after the total.
  ASSERT_TRUE(w.calc.Split().twoLiquids());
  expected.push_back(out.lines.at(expected.size()));
  EXPECT_EQ(expected.back().rfind("Two liquid phases: ", 0), 0u);
  for (const char* phase : {"Phase 1 (mol): Water ", "Phase 2 (mol): Water "}) {
    expected.push_back(out.lines.at(expected.size()));
    EXPECT_EQ(expected.back().rfind(phase, 0), 0u) << expected.back();
  }
  expected.push_back("OK");
  EXPECT_EQ(out.lines, expected);
}

TEST(VapPressCalculate, RangeLimitsPrintWithFourPlaceholders) {
  CmpdRecord narrow = kWater;
  narrow.Name = "Narrow";
  narrow.AntTmin = 0;
  narrow.AntTmax = 99.6;
  VapPressWindow w(IdealState({narrow}));
  w.inputs.temperature = "100";
  EXPECT_EQ(w.Calculate().lines.front(), "Temperature above AntTmax (100) for Narrow");
  w.inputs.temperature = "-5";
  EXPECT_EQ(w.Calculate().lines.front(), "Temperature below AntTmin (0) for Narrow");
}

// The first run at 25 C leaves lines and a SysTemp to compare with; a refused run at 80 C that
// wrote to the state would show up as 353.15. The four cases reach zero by zeros, by cancelling,
// by unreadable text and by a volume outside the two compounds.
TEST(VapPressCalculate, ZeroTotalIsRefusedAndChangesNothing) {
  VapPressWindow w(IdealState({kMethanol, kWater}));
  w.Calculate();
  const Lines before = w.calc.Lines();
  const double sysTemp = w.state.SysTemp;
  const VolumeTexts zeroTotals[] = {{"0", "0", "0", "0", "0", "0"},
                                    {"1", "-1", "0", "0", "0", "0"},
                                    {"", "x", "0", "0", "0", "0"},
                                    {"0", "0", "5", "0", "0", "0"}};
  for (const VolumeTexts& volumes : zeroTotals) {
    w.inputs.volumes = volumes;
    w.inputs.temperature = "80";
    const auto out = w.Calculate();
    ASSERT_TRUE(out.refusal) << volumes[0] << "/" << volumes[1];
    EXPECT_EQ(*out.refusal, "Total Volume must be Non Zero");
    EXPECT_EQ(out.focusVolume, 0);
    EXPECT_FALSE(out.gridVisible);
    EXPECT_EQ(out.lines, before);
    EXPECT_EQ(w.state.SysTemp, sysTemp);
  }
}

// Unlike a refused calculation, an edit clears the list as well as hiding the grid. A volume of 0
// may be left in its field, because only the total has to be non-zero, and Calculate checks that.
TEST(VapPressInputs, ChangesHideResultsAndLeavingChecksBounds) {
  VapPressWindow w(IdealState({kWater}));
  w.Calculate();
  ASSERT_TRUE(w.grid.Visible());
  w.calc.FieldChanged();
  EXPECT_FALSE(w.grid.Visible());
  EXPECT_TRUE(w.calc.Lines().empty());

  EXPECT_EQ(VapPressCalculator::LeaveTemperature("-273").value_or(""), "Enter a valid Temperature");
  EXPECT_FALSE(VapPressCalculator::LeaveTemperature("-272"));
  EXPECT_EQ(VapPressCalculator::LeaveVolume("").value_or(""), "Enter a valid Volume");
  EXPECT_FALSE(VapPressCalculator::LeaveVolume("0"));
}

TEST(VapPressCalculate, VapourPressureBeyondTheDoubleRangeIsListedNotShown) {
  // At -232 C, 1.8 degrees below Water's Antoine pole, 10^(A - B/(C + t)) overflows.
  VapPressWindow w(IdealState({kWater}));
  // The exponent is 7.99 + 1687.537 / 1.83, about 930, while a double ends near 10^308. Cells that
  // do not depend on the vapour pressure keep their values.
  w.inputs.temperature = "-232";
  const auto out = w.Calculate();
  EXPECT_EQ(out.lines, (Lines{"Temperature below AntTmin (0) for Water",
                              "Could not evaluate Water: a value is not finite", kTotalNotFinite}));
  EXPECT_FALSE(out.complete);
  EXPECT_EQ(GridRow(w.grid, 2), (Lines{"Water", "1", "1.0000000", "1.0000000", "", "1.00000", "", "", ""}));
}

TEST(VapPressCalculate, InfiniteTotalBlanksTheVapourOfEveryCompound) {
  // Methanol's vapour pressure is finite, Water's overflows: the total is not finite,
  // so no vapour fraction is a share of it.
  VapPressWindow w(IdealState({kMethanol, kWater}));
  // Methanol is still 7.5 degrees above its own pole, so its exponent is about -203 and its
  // pressure tiny but finite.
  w.inputs.temperature = "-232";
  w.inputs.volumes = {"1", "1", "0", "0", "0", "0"};
  const auto out = w.Calculate();
  EXPECT_EQ(out.lines.back(), kTotalNotFinite);
  for (int row : {2, 3}) {
    const Lines cells = GridRow(w.grid, row);
    EXPECT_EQ(cells[7], "") << row;
    EXPECT_EQ(cells[8], "") << row;
    for (const std::string& cell : cells) EXPECT_TRUE(cell != "inf" && cell != "nan" && cell != "-nan") << cell;
  }
}

TEST(VapPressCapture, FrameRowsWithThreeListLines) {
  simpletest::PreparedMixture m({"Water", "Trichloroethylene"}, ActivityModel::Unifac);
  VapPressWindow w(m.state);
  w.inputs.volumes = {"1", "2", "0", "0", "0", "0"};
  Captures captures;
  const auto out = w.Calculate(&captures.target);
  // The sheet rows below rest on this count: caption in row 1, temperature in row 2, list in 3 to
  // 5, grid from row 6. Sheet cells count from 1, grid cells from 0.
  ASSERT_EQ(out.lines.size(), 3u);
  ASSERT_TRUE(out.capture);
  EXPECT_EQ(out.capture->status, CaptureReport::Status::Written);

  EXPECT_EQ(captures.Sheets(), 1);
  EXPECT_EQ(captures.Text(1, 1), "Vapor Pressure Calculator (UNIFAC)");
  EXPECT_EQ(captures.Text(2, 1), "Temperature = 25. C");
  for (int l = 0; l < 3; ++l) EXPECT_EQ(captures.Text(3 + l, 1), out.lines[l]);
  EXPECT_EQ(captures.Text(6, 2), "Liq Vol");
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 8; ++c) EXPECT_EQ(captures.Text(6 + r, c + 1), w.grid.Text(r, c)) << r << "," << c;
  EXPECT_TRUE(captures.Empty(10, 1));
  EXPECT_TRUE(captures.Empty(6, 10));

  // A second capture adds a sheet to the same workbook instead of overwriting the first.
  w.Calculate(&captures.target);
  EXPECT_EQ(captures.results.ResultsBook()->ByPosition(2).Name(), " 2");
}

TEST(VapPressCapture, NothingWrittenWhenTheBoxIsCleared) {
  VapPressWindow w(IdealState({kWater}));
  w.capture = false;
  Captures captures;
  EXPECT_FALSE(w.Calculate(&captures.target).capture);
  EXPECT_EQ(captures.Sheets(), 0);
}

// The window throws when shown, and the capture must turn that into a Failed report carrying the
// message, leaving the finished calculation's outcome intact.
TEST(VapPressCapture, FailedCaptureKeepsTheResults) {
  VapPressWindow w(IdealState({kWater}));
  ResultsWorkbook results;
  simpletest::BrokenResultsWindow window;
  CaptureTarget target(results, window);
  const auto out = w.Calculate(&target);
  ASSERT_TRUE(out.capture);
  EXPECT_EQ(out.capture->status, CaptureReport::Status::Failed);
  EXPECT_NE(out.capture->text.find("the results window cannot be shown"), std::string::npos);
  EXPECT_FALSE(out.refusal);
  EXPECT_EQ(out.lines, (Lines{"Total Pressure 23.84 mm Hg", "OK"}));
  EXPECT_TRUE(out.gridVisible);
}

}  // namespace
}  // namespace morvath
