#include "calculators/boil_pnt_calculator.h"

#include <gtest/gtest.h>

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

using BoilPntWindow = simpletest::CalculatorWindow<BoilPntCalculator, BoilPntInputs>;

TEST(BoilPntActivation, ResetsVolumesAndPressure) {
  MixtureState s = IdealState({kMethanol, kWater});
  GridModel grid;
  BoilPntCalculator calc(s, grid);
  EXPECT_EQ(calc.Caption(), "Boiling Point Calculator");
  BoilPntInputs inputs;
  inputs.pressure = "100";
  inputs.volumes = {"0", "3", "0", "0", "0", "0"};
  calc.Activate(inputs);
  EXPECT_EQ(calc.Caption(), "Boiling Point Calculator (Ideal)");
  EXPECT_EQ(inputs.pressure, "760");
  EXPECT_EQ(inputs.volumes, (VolumeTexts{"1", "0", "0", "0", "0", "0"}));
  EXPECT_EQ(calc.TotalText(inputs.volumes), "1");
  EXPECT_FALSE(grid.Visible());
  EXPECT_EQ(grid.Rows(), 4);
}

// Reference values from an independent evaluation of the bubble-point iteration (start
// 298 K, step ln(P / total), stop below 0.5 % deviation) with gamma = 1 and the Antoine
// constants of data/compounds/cmpd-data.tsv.
TEST(BoilPntCalculate, IdealBubblePoints) {
  struct Case {
    std::vector<CmpdRecord> cmpds;
    VolumeTexts volumes;
    const char* pressure;
    double sysTemp;
    Lines list;
    std::vector<Lines> rows;
  };
  const Case cases[] = {
      {{kWater},
       {"1", "0", "0", "0", "0", "0"},
       "760",
       373.09311725635666,
       {"Boiling Point 99.94 C", "OK"},
       {{"Water", "1", "1.0000000", "1.0000000", "756.25", "1.00000", "756.25", "1.0000000", "1.0000000"}}},
      {{kWater},
       {"1", "0", "0", "0", "0", "0"},
       "3",
       267.63495514409504,
       {"Temperature below AntTmin (0) for Water", "Boiling Point -5.52 C", "OK"},
       {{"Water", "1", "1.0000000", "1.0000000", "3.01", "1.00000", "3.01", "1.0000000", "1.0000000"}}},
      {{kMethanol, kWater},
       {"1", "1", "0", "0", "0", "0"},
       "760",
       356.6852864662379,
       {"Temperature above AntTmax (83) for Methanol", "Boiling Point 83.54 C", "OK"},
       {{"Methanol", "1", "0.5000000", "0.3083184", "1536.16", "1.00000", "473.63", "0.6262947", "0.7899039"},
        {"Water", "1", "0.5000000", "0.6916816", "408.58", "1.00000", "282.61", "0.3737053", "0.2100961"}}},
  };
  for (const Case& c : cases) {
    MixtureState s = IdealState({});
    for (const CmpdRecord& r : c.cmpds) s.Cmpds[static_cast<size_t>(++s.NumCmpds)] = r;
    BoilPntWindow w(s);
    w.inputs.volumes = c.volumes;
    w.inputs.pressure = c.pressure;
    const auto out = w.Calculate();
    EXPECT_FALSE(out.refusal);
    EXPECT_TRUE(w.calc.Solve().converged());
    EXPECT_DOUBLE_EQ(w.state.SysTemp, c.sysTemp) << c.pressure;
    EXPECT_EQ(out.lines, c.list);
    EXPECT_TRUE(out.gridVisible);
    for (size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(GridRow(w.grid, static_cast<int>(i) + 2), c.rows[i]);
  }
}

TEST(BoilPntCalculate, LinesInOrderModelRangeBoilingPointOk) {
  simpletest::PreparedMixture m({"Water", "Trichloroethylene", "1-Butanol"}, ActivityModel::Unifac);
  BoilPntWindow w(m.state);
  w.inputs.volumes = {"1", "1", "1", "0", "0", "0"};
  w.inputs.pressure = "20";
  const auto out = w.Calculate();
  ASSERT_TRUE(w.calc.Solve().converged());
  Lines expected = ModelWarningLines(w.state);
  ASSERT_FALSE(expected.empty());
  AppendAntoineRangeLines(w.state, w.state.SysTemp, expected);
  ASSERT_EQ(expected.back(), "Temperature below AntTmin (37) for 1-Butanol");
  expected.push_back("Boiling Point " + FormatNumber(w.state.SysTemp - 273.15, "####0.00") + " C");
  expected.push_back("OK");
  EXPECT_EQ(out.lines, expected);
}

TEST(BoilPntCalculate, ZeroTotalIsRefusedBeforeAnythingChanges) {
  BoilPntWindow w(IdealState({kMethanol, kWater}));
  w.Calculate();
  const Lines before = w.calc.Lines();
  const double sysTemp = w.state.SysTemp;
  w.inputs.volumes = {"0", "0", "0", "0", "0", "0"};
  const auto out = w.Calculate();
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(*out.refusal, "Total Volume must be Non Zero");
  EXPECT_EQ(out.focusVolume, 0);
  EXPECT_EQ(out.lines, before);
  EXPECT_TRUE(out.gridVisible);  // unlike the vapour pressure calculator, the grid is not hidden here
  EXPECT_EQ(w.state.SysTemp, sysTemp);
}

TEST(BoilPntCalculate, SolveThatStopsIsListedAndShowsTheLiquidOnly) {
  struct Case {
    const char* pressure;
    int maxInnerPasses;
    const char* line;
  };
  const Case cases[] = {
      {"0", 100000, "No bubble point found for the liquid: the pressure is not a positive number"},
      {"760", 1, "No bubble point found for the liquid: no convergence within the pass limit"},
  };
  for (const Case& c : cases) {
    BoilPntWindow w(IdealState({kMethanol, kWater}));
    w.inputs.volumes = {"1", "1", "0", "0", "0", "0"};
    w.inputs.pressure = c.pressure;
    w.calc.Bubble.maxInnerPasses = c.maxInnerPasses;
    const auto out = w.Calculate();
    EXPECT_FALSE(w.calc.Solve().converged());
    // No temperature: no range lines, no "Boiling Point", no "OK".
    EXPECT_EQ(out.lines, (Lines{c.line}));
    EXPECT_FALSE(out.complete);
    EXPECT_EQ(GridRow(w.grid, 2), (Lines{"Methanol", "1", "0.5000000", "0.3083184", "", "", "", "", ""}));
  }
}

TEST(BoilPntCapture, PressureRowThenListThenGrid) {
  BoilPntWindow w(IdealState({kMethanol, kWater}));
  w.inputs.volumes = {"1", "1", "0", "0", "0", "0"};
  Captures captures;
  const auto out = w.Calculate(&captures.target);
  ASSERT_EQ(out.lines.size(), 3u);
  EXPECT_EQ(captures.Text(1, 1), "Boiling Point Calculator (Ideal)");
  EXPECT_EQ(captures.Text(2, 1), "System Pressure = 760. mm Hg");
  for (int l = 0; l < 3; ++l) EXPECT_EQ(captures.Text(3 + l, 1), out.lines[l]);
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 8; ++c) EXPECT_EQ(captures.Text(6 + r, c + 1), w.grid.Text(r, c)) << r << "," << c;
  EXPECT_TRUE(captures.Empty(10, 1));

  w.capture = false;
  w.Calculate(&captures.target);
  EXPECT_EQ(captures.Sheets(), 1);
}

}  // namespace
}  // namespace morvath
