/*
 * Checks the dew point calculator, which takes the entered volumes as the condensate of a vapour
 * and finds the temperature and composition of its first droplet. The tests type volumes and a
 * pressure into a window, calculate, and compare the lines, the solved temperature and the grid
 * texts. A converged solve lists model warnings, range warnings, the dew point and OK, in that
 * order; in the ideal cases here a stopped one lists only its reason. One test also runs the
 * boiling point calculator on the same mixture, as a check of one result against the other.
 */
#include "calculators/dew_pnt_calculator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculators/boil_pnt_calculator.h"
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

using DewPntWindow = simpletest::CalculatorWindow<DewPntCalculator, DewPntInputs>;

TEST(DewPntActivation, ResetsVolumesAndPressure) {
  MixtureState s = IdealState({kMethanol, kWater});
  GridModel grid;
  DewPntCalculator calc(s, grid);
  EXPECT_EQ(calc.Caption(), "Dew Point Calculator");
  DewPntInputs inputs;
  inputs.pressure = "100";
  // These texts differ from the defaults, so the test can tell a reset by Activate from fields
  // that were never touched.
  inputs.volumes = {"0", "3", "0", "0", "0", "0"};
  calc.Activate(inputs);
  EXPECT_EQ(calc.Caption(), "Dew Point Calculator (Ideal)");
  EXPECT_EQ(inputs.pressure, "760");
  EXPECT_EQ(inputs.volumes, (VolumeTexts{"1", "0", "0", "0", "0", "0"}));
  EXPECT_FALSE(grid.Visible());
  EXPECT_EQ(grid.Rows(), 4);
}

// Reference values from an independent bisection of sum y P / Psat = 1 (gamma = 1) with
// the Antoine constants of data/compounds/cmpd-data.tsv. The liquid columns are the
// first droplet; the volumes entered are the vapour's condensate.
TEST(DewPntCalculate, IdealDewPoints) {
  // In the mixture the vapour mole fraction of methanol is 0.3083184, so its partial pressure is
  // 0.3083184 * 760 = 234.32. Divided by the vapour pressure 2127.83 this gives the droplet's mole
  // fraction 0.1101. The partial pressures 234.32 and 525.68 add up to the full 760, unlike in the
  // boiling point cases, where the sum may fall 0.5 % short.
  const simpletest::IdealPointCase cases[] = {
      {{kWater},
       {"1", "0", "0", "0", "0", "0"},
       "760",
       373.2270243391034,
       {"Dew Point 100.08 C", "OK"},
       {{"Water", "1", "1.0000000", "1.0000000", "760.00", "1.00000", "760.00", "1.0000000", "1.0000000"}}},
      {{kWater},
       {"1", "0", "0", "0", "0", "0"},
       "3",
       267.57719224529444,
       {"Temperature below AntTmin (0) for Water", "Dew Point -5.57 C", "OK"},
       {{"Water", "1", "1.0000000", "1.0000000", "3.00", "1.00000", "3.00", "1.0000000", "1.0000000"}}},
      {{kMethanol, kWater},
       {"1", "1", "0", "0", "0", "0"},
       "760",
       366.3033673476606,
       {"Temperature above AntTmax (83) for Methanol", "Dew Point 93.15 C", "OK"},
       {{"Methanol", "1", "0.2172951", "0.1101223", "2127.83", "1.00000", "234.32", "0.3083184", "0.5000000"},
        {"Water", "1", "0.7827049", "0.8898777", "590.73", "1.00000", "525.68", "0.6916816", "0.5000000"}}},
  };
  // The references come from a bisection, a different path to the same root, so they are compared
  // within 1e-8 K and not digit for digit.
  for (const simpletest::IdealPointCase& c : cases)
    EXPECT_NEAR(simpletest::CalculateIdealPoint<DewPntWindow>(c), c.sysTemp, 1e-8) << c.pressure;
}

TEST(DewPntCalculate, LinesInOrderModelRangeDewPointOk) {
  simpletest::PreparedMixture m({"Water", "Trichloroethylene", "1-Butanol"}, ActivityModel::Unifac);
  DewPntWindow w(m.state);
  w.inputs.volumes = {"1", "1", "1", "0", "0", "0"};
  w.inputs.pressure = "20";
  const auto out = w.Calculate();
  // The expected lines are built from the solved SysTemp, so the test ends here if there is none,
  // and the stop reason is printed to tell why.
  ASSERT_TRUE(w.calc.Solve().converged()) << DewStopReason(w.calc.Solve().stop);
  Lines expected = ModelWarningLines(w.state);
  ASSERT_FALSE(expected.empty());
  AppendAntoineRangeLines(w.state, w.state.SysTemp, expected);
  ASSERT_EQ(expected.back(), "Temperature below AntTmin (37) for 1-Butanol");
  expected.push_back("Dew Point " + FormatNumber(w.state.SysTemp - 273.15, "####0.00") + " C");
  expected.push_back("OK");
  EXPECT_EQ(out.lines, expected);
}

// The same litres boiled as a liquid and condensed as a vapour: the dew point is the higher.
TEST(DewPntCalculate, LiesAboveTheBoilingPointOfTheSameLitres) {
  simpletest::PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  simpletest::CalculatorWindow<BoilPntCalculator, BoilPntInputs> boil(m.state);
  // The two temperatures are compared after both calculations, which needs a separate mixture
  // state in each window: with a shared one both sides would read the same SysTemp.
  DewPntWindow dew(m.state);
  boil.inputs.volumes = dew.inputs.volumes = {"1", "3", "0", "0", "0", "0"};
  boil.Calculate();
  dew.Calculate();
  ASSERT_TRUE(boil.calc.Solve().converged());
  ASSERT_TRUE(dew.calc.Solve().converged());
  // The margin of 1 K keeps the comparison clear of the solvers' own tolerances. Volumes of 1 and
  // 3 give the vapour an ethanol volume fraction of 1 / 4, checked next.
  EXPECT_GT(dew.state.SysTemp, boil.state.SysTemp + 1);
  EXPECT_EQ(GridRow(dew.grid, 2)[8], "0.2500000");  // the vapour is what was entered
}

TEST(DewPntCalculate, ZeroTotalIsRefusedBeforeAnythingChanges) {
  simpletest::CalculateZeroTotalAfterACalculation<DewPntWindow>();
}

TEST(DewPntCalculate, SolveThatStopsIsListedAndShowsTheVapourOnly) {
  struct Case {
    const char* pressure;
    int maxPasses;
    const char* line;
  };
  // Each case reaches one stop reason. An Antoine vapour pressure levels off as the temperature
  // rises, so no temperature reaches 1e12 and the solve stops for that reason although the usual
  // 400 passes are allowed.
  const Case cases[] = {
      {"0", 400, "No dew point found for the vapour: the pressure is not a positive number"},
      {"760", 1, "No dew point found for the vapour: no convergence within the pass limit"},
      {"1e12", 400,
       "No dew point found for the vapour: the vapour pressures cannot reach the pressure at any temperature"},
  };
  for (const Case& c : cases) {
    DewPntWindow w(IdealState({kMethanol, kWater}));
    w.inputs.volumes = {"1", "1", "0", "0", "0", "0"};
    w.inputs.pressure = c.pressure;
    w.calc.Dew.maxPasses = c.maxPasses;
    const auto out = w.Calculate();
    EXPECT_FALSE(w.calc.Solve().converged());
    EXPECT_EQ(out.lines, (Lines{c.line}));
    EXPECT_FALSE(out.complete);
    // Here the vapour is known from the entered volumes, so its two fractions fill the last
    // columns. The liquid, the vapour pressures and the activity coefficients depend on the solve
    // and stay blank.
    EXPECT_EQ(GridRow(w.grid, 2), (Lines{"Methanol", "1", "", "", "", "", "", "0.3083184", "0.5000000"}));
  }
}

TEST(DewPntCapture, PressureRowThenListThenGrid) {
  simpletest::ExpectPressureRowThenListThenGrid<DewPntWindow>("Dew Point Calculator (Ideal)");
}

}  // namespace
}  // namespace morvath
