#include "calculators/boil_pnt_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "pressure_point_checks.h"
#include "simple_test_support.h"

namespace morvath {
namespace {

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
  // Pressure and volumes start away from their defaults, so the checks after Activate pass only if
  // it overwrites both.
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
  // The stop rule shows in the numbers. Water at 760 ends with a pressure of 756.25, which is 3.75
  // or 0.49 % short, so the result is 99.94 C and not the exact root. In the mixture 473.63 +
  // 282.61 = 756.24, and methanol's vapour mole fraction is 473.63 / 756.24 = 0.6263.
  const simpletest::IdealPointCase cases[] = {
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
  // The temperatures must agree to the last few binary digits, so a changed start, step or stop
  // rule fails here even if it ends closer to the true root.
  for (const simpletest::IdealPointCase& c : cases)
    EXPECT_DOUBLE_EQ(simpletest::CalculateIdealPoint<BoilPntWindow>(c), c.sysTemp) << c.pressure;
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
  // Water hardly takes trichloroethylene: the liquid is two, listed after the boiling point.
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

TEST(BoilPntCalculate, ZeroTotalIsRefusedBeforeAnythingChanges) {
  const auto out = simpletest::CalculateZeroTotalAfterACalculation<BoilPntWindow>();
  EXPECT_TRUE(out.gridVisible);  // unlike the vapour pressure calculator, the grid is not hidden here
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
    // The first case fails on its pressure with a generous pass limit, the second on a limit of
    // one pass with a good pressure, so each reaches one stop reason alone.
    w.calc.Bubble.maxInnerPasses = c.maxInnerPasses;
    const auto out = w.Calculate();
    EXPECT_FALSE(w.calc.Solve().converged());
    // No temperature: no range lines, no "Boiling Point", no "OK".
    EXPECT_EQ(out.lines, (Lines{c.line}));
    EXPECT_FALSE(out.complete);
    // The liquid fractions follow from the volumes without a temperature, so they are shown. The
    // five columns after them need the solved temperature and stay blank.
    EXPECT_EQ(GridRow(w.grid, 2), (Lines{"Methanol", "1", "0.5000000", "0.3083184", "", "", "", "", ""}));
  }
}

TEST(BoilPntCapture, PressureRowThenListThenGrid) {
  simpletest::ExpectPressureRowThenListThenGrid<BoilPntWindow>("Boiling Point Calculator (Ideal)");
}

}  // namespace
}  // namespace morvath
