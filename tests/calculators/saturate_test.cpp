#include "calculators/saturate_calculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/equilibrium/liquid_split.h"
#include "simple_test_support.h"

namespace morvath {
namespace {

using simpletest::Captures;
using simpletest::GridRow;
using simpletest::IdealState;
using simpletest::kAcetone;
using simpletest::kMethanol;
using simpletest::kWater;
using Lines = std::vector<std::string>;

using SaturateWindow = simpletest::CalculatorWindow<SaturateCalculator, SaturateInputs>;

TEST(SaturateActivation, SolventOfOneLitreAtDefaultConditions) {
  MixtureState s = IdealState({kAcetone, kWater});
  GridModel grid;
  SaturateCalculator calc(s, grid);
  EXPECT_EQ(calc.Caption(), "Form1");
  SaturateInputs inputs;
  // These values differ from the defaults so that the checks below can tell that activation
  // overwrote them, not merely left them alone.
  inputs.pressure = "100";
  inputs.temperature = "60";
  inputs.volumes = {"0", "7", "0", "0", "0", "0"};
  calc.Activate(inputs);
  EXPECT_EQ(calc.Caption(), "Saturation Point Calculator (Ideal)");
  EXPECT_EQ(inputs.pressure, "760");
  EXPECT_EQ(inputs.temperature, "25");
  EXPECT_EQ(inputs.volumes, (VolumeTexts{"0", "1", "0", "0", "0", "0"}));
  EXPECT_EQ(calc.TotalText(inputs.volumes), "1");
  EXPECT_TRUE(calc.CompoundShown(0));
  EXPECT_FALSE(calc.VolumeShown(0));  // the solute has no volume field
  EXPECT_TRUE(calc.VolumeShown(1));
  EXPECT_FALSE(calc.VolumeShown(2));
  EXPECT_FALSE(grid.Visible());
}

// Reference values from an independent evaluation of the search (fraction steps of
// 0.0002 from 0, Raoult's law with gamma = 1, Antoine constants of
// data/compounds/cmpd-data.tsv): acetone in 1 litre of water at 60 C and 760 mm Hg
// first boils at a fraction of 0.9588, the 4795th composition; the bisection then
// finds the fraction where Raoult's law reaches the pressure.
TEST(SaturateCalculate, IdealAcetoneInWater) {
  SaturateWindow w(IdealState({kAcetone, kWater}));
  w.inputs.temperature = "60";
  const auto out = w.Calculate();
  EXPECT_FALSE(out.refusal);
  // The first pass tries fraction 0, so pass 4795 tries 4794 x 0.0002 = 0.9588. The bounds below
  // are the last step that did not boil and this one; the upper bound is slightly under 0.9588, as
  // a fraction built by repeated addition of a rounded step would be.
  EXPECT_EQ(w.calc.SearchPasses(), 4795);
  EXPECT_GT(w.calc.SoluteFraction(), 0.9586);
  EXPECT_LE(w.calc.SoluteFraction(), 0.958799999999927);
  EXPECT_NEAR(w.calc.SoluteMass(), 18.3372, 1e-4);
  EXPECT_EQ(out.lines, (Lines{"Solvent will dissolve 18.34 Kilograms Acetone", "OK"}));
  EXPECT_TRUE(out.gridVisible);
  // The row can be checked by hand: 0.8507022 x 867.12 = 737.66, and with water's 22.34 the
  // partial pressures add up to the system's 760.
  EXPECT_EQ(GridRow(w.grid, 2), (Lines{"Acetone", "23.21", "0.9586926", "0.8507022", "867.12", "1.00000", "737.66",
                                       "0.9706037", "0.9926192"}));
  EXPECT_EQ(GridRow(w.grid, 3),
            (Lines{"Water", "1.00", "0.0413074", "0.1492978", "149.64", "1.00000", "22.34", "0.0293963", "0.0073808"}));
}

TEST(SaturateCalculate, WarningsComeBeforeTheResultLine) {
  simpletest::PreparedMixture m({"Acetone", "Water"}, ActivityModel::Unifac);
  SaturateWindow w(m.state);
  // Above acetone's upper Antoine limit of 78 C, which adds a warning but still gives a result.
  w.inputs.temperature = "90";
  const auto out = w.Calculate();
  ASSERT_FALSE(out.refusal);
  Lines expected = ModelWarningLines(w.state);
  expected.push_back("Temperature above AntTmax (78) for Acetone");
  expected.push_back("Solvent will dissolve " + FormatNumber(w.calc.SoluteMass(), "###0.##") + " Kilograms Acetone");
  expected.push_back("OK");
  EXPECT_EQ(out.lines, expected);
  const double phi = w.calc.SoluteFraction();
  // With one litre of solvent V, a solute fraction phi means phi V / (1 - phi) litres of solute; a
  // fraction of 0.5 would give one litre.
  EXPECT_DOUBLE_EQ(w.state.LiqVol[1], phi * 1 / (1 - phi));
}

// A solvent so large that the solute's volume overflows: said so, and not complete.
TEST(SaturateCalculate, AMassBeyondTheRangeOfADoubleIsNotShown) {
  SaturateWindow w(IdealState({kAcetone, kWater}));
  w.inputs.temperature = "60";
  w.inputs.volumes = {"0", "1e308", "0", "0", "0", "0"};
  const auto out = w.Calculate();
  ASSERT_FALSE(out.refusal);
  EXPECT_FALSE(out.complete);
  EXPECT_EQ(out.lines, (Lines{kDissolvedMassNotFinite}));
  EXPECT_EQ(GridRow(w.grid, 2)[1], "");
}

TEST(SaturateCalculate, ScalingTheSolventScalesTheMassOnly) {
  simpletest::PreparedMixture m({"Acetone", "Water", "Methanol"}, ActivityModel::Unifac);
  const double factors[] = {2, 10, 0.25};
  SaturateWindow base(m.state);
  base.inputs.temperature = "60";
  base.inputs.volumes = {"0", "0.6", "0.4", "0", "0", "0"};
  ASSERT_FALSE(base.Calculate().refusal);
  for (double f : factors) {
    SaturateWindow w(m.state);
    w.inputs.temperature = "60";
    char water[32], methanol[32];
    // Seventeen significant digits bring back the same double when the text is parsed, so the
    // solvent proportions are not disturbed by formatting.
    std::snprintf(water, sizeof water, "%.17g", 0.6 * f);
    std::snprintf(methanol, sizeof methanol, "%.17g", 0.4 * f);
    w.inputs.volumes = {"0", water, methanol, "0", "0", "0"};
    ASSERT_FALSE(w.Calculate().refusal) << f;
    // Exact equality is intended: the search depends on the solvent's proportions, not its amount,
    // while the mass grows in step with the amount.
    EXPECT_EQ(w.calc.SoluteFraction(), base.calc.SoluteFraction()) << f;
    EXPECT_NEAR(w.calc.SoluteMass(), f * base.calc.SoluteMass(), 1e-12 * f * base.calc.SoluteMass()) << f;
  }
}

// Raoult's law saturates the solution where x P_solute + (1 - x) P_solvent = P; the
// volume fraction follows from the molar volumes M / rho.
double RaoultSaturationFraction(const CmpdRecord& solute, const CmpdRecord& solvent, double celsius, double mmHg) {
  const auto antoine = [&](const CmpdRecord& c) { return std::pow(10.0, c.AntA - c.AntB / (c.AntC + celsius)); };
  // The saturation equation solved for x. For acetone in water at 60 C and 760 mm Hg, (760 -
  // 149.64) / (867.12 - 149.64) = 0.8507. The result lies between 0 and 1 only when the pressure
  // lies between the two pure vapour pressures.
  const double x = (mmHg - antoine(solvent)) / (antoine(solute) - antoine(solvent));
  const double soluteVolume = x * solute.MolWt / solute.Density;
  return soluteVolume / (soluteVolume + (1 - x) * solvent.MolWt / solvent.Density);
}

TEST(SaturateCalculate, TheMassIsResolvedAlsoNextToTheSoluteBoilingPoint) {
  // 56.0844 C lies a few thousandths of a kelvin above acetone's boiling point at
  // 760 mm Hg: the solution boils only at a fraction within 1e-6 of 1, far inside the
  // last grid step.
  struct Case {
    const char* temperature;
    const char* pressure;
  };
  for (const Case& c :
       {Case{"60", "760"}, Case{"56.0844", "760"}, Case{"56.1", "760"}, Case{"30", "200"}, Case{"99", "1400"}}) {
    SaturateWindow w(IdealState({kAcetone, kWater}));
    w.inputs.pressure = c.pressure;
    w.inputs.temperature = c.temperature;
    const auto out = w.Calculate();
    ASSERT_FALSE(out.refusal) << c.temperature << ": " << *out.refusal;
    const double phi = RaoultSaturationFraction(kAcetone, kWater, std::stod(c.temperature), std::stod(c.pressure));
    // For the default one litre of solvent, phi / (1 - phi) is the solute volume in litres, and
    // the density turns it into kilograms.
    const double mass = phi / (1 - phi) * kAcetone.Density;
    // The tolerance shrinks with 1 - phi because the mass divides by it. With 1 - phi near 1e-6,
    // an error of 1e-9 in the fraction would already shift the mass by about a thousandth.
    EXPECT_NEAR(w.calc.SoluteFraction(), phi, 1e-9 * (1 - phi)) << c.temperature;
    EXPECT_NEAR(w.calc.SoluteMass(), mass, 1e-8 * mass) << c.temperature;
    EXPECT_EQ(out.lines.back(), "OK");
    // Counted from the end, since warnings may stand before the result line.
    EXPECT_EQ(out.lines[out.lines.size() - 2],
              "Solvent will dissolve " + FormatNumber(mass, "###0.##") + " Kilograms Acetone")
        << c.temperature;
    EXPECT_GE(w.state.VapPartPress[1] + w.state.VapPartPress[2], w.state.SysPress);  // the state where it boils
    // About 41 halvings take a 0.0002 step down to the spacing of doubles just below 1, so 60
    // leaves room without allowing an endless loop.
    EXPECT_LE(w.calc.RefinePasses(), 60);
  }
}

TEST(SaturateCalculate, RefusalsLeaveTheListEmpty) {
  struct Case {
    std::vector<CmpdRecord> cmpds;
    VolumeTexts volumes;
    const char* pressure;
    const char* temperature;
    const char* message;
    // Zero-based index into the volumes. It is empty when no volume field is to blame, and also
    // when the solute stands alone and there is no solvent field to focus.
    std::optional<int> focusVolume;
  };
  // The last case shows that the whole solvent mixture is judged: water alone has 149.64 mm Hg at
  // 60 C, below the 200 set, and the methanol lifts the pair above it.
  const Case cases[] = {
      {{kAcetone}, {"0", "0", "0", "0", "0", "0"}, "760", "60", "Solvent Volume must be Non Zero", std::nullopt},
      {{kAcetone, kWater}, {"0", "0", "0", "0", "0", "0"}, "760", "60", "Solvent Volume must be Non Zero", 1},
      {{kAcetone, kWater},
       {"0", "1", "0", "0", "0", "0"},
       "760",
       "25",
       "The Temperature must be Above the Solute Boiling Point",
       std::nullopt},
      {{kAcetone, kWater},
       {"0", "1", "0", "0", "0", "0"},
       "100",
       "60",
       "The Temperature must be Below the Solvent Boiling Point",
       std::nullopt},
      {{kAcetone, kMethanol, kWater},
       {"0", "1", "1", "0", "0", "0"},
       "200",
       "60",
       "The Temperature must be Below the Solvent Boiling Point",
       std::nullopt},
  };
  for (const Case& c : cases) {
    MixtureState s = IdealState({});
    for (const CmpdRecord& r : c.cmpds) s.Cmpds[static_cast<size_t>(++s.NumCmpds)] = r;
    SaturateWindow w(s);
    w.Calculate();  // an earlier list that the refusal must empty
    w.inputs.volumes = c.volumes;
    w.inputs.pressure = c.pressure;
    w.inputs.temperature = c.temperature;
    const auto out = w.Calculate();
    ASSERT_TRUE(out.refusal) << c.message;
    EXPECT_EQ(*out.refusal, c.message);
    EXPECT_EQ(out.focusVolume, c.focusVolume) << c.message;
    EXPECT_TRUE(out.lines.empty()) << c.message;
  }
}

TEST(SaturateCalculate, SoluteAtExactlyTheSystemPressureNeverSaturates) {
  // The first check is strictly less-than, so this solute passes it; with gamma = 1 the
  // solution stays below its pressure at every fraction below 1, and the search ends
  // past 1 without a result rather than with a negative volume.
  const double pure = std::pow(10.0, kAcetone.AntA - kAcetone.AntB / ((kAcetone.AntC + (60 + 273.15)) - 273.15));
  char pressure[32];
  std::snprintf(pressure, sizeof pressure, "%.17g", pure);
  SaturateWindow w(IdealState({kAcetone, kWater}));
  w.inputs.pressure = pressure;
  w.inputs.temperature = "60";
  const auto out = w.Calculate();
  ASSERT_EQ(w.state.PureVapPress[1], w.state.SysPress);
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(*out.refusal, "The Solute does not saturate the Solvent below a volume fraction of 1");
  // 5000 steps of 0.0002 span 0 to 1, and the pass at fraction 0 makes one more.
  EXPECT_EQ(w.calc.SearchPasses(), 5001);
  EXPECT_TRUE(out.lines.empty());
}

TEST(SaturateCalculate, PressureThatCannotBeEvaluatedEndsTheSearch) {
  // A solvent compound whose vapour pressure is no number (a compound without volume
  // adds no vapour whatever its vapour pressure).
  CmpdRecord pole = kWater;
  pole.Name = "Pole";
  pole.AntA = NAN;
  SaturateWindow w(IdealState({kAcetone, kWater, pole}));
  w.inputs.temperature = "60";
  w.inputs.volumes = {"0", "1", "1", "0", "0", "0"};
  const auto out = w.Calculate();
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(*out.refusal, "The vapour pressure of the solution could not be evaluated");
  EXPECT_EQ(w.calc.SearchPasses(), 1);
}

// Methanol, above its boiling point, dissolves in n-decane only up to its solubility: a
// little more and the solution separates into a methanol-rich and a decane-rich liquid,
// which at 800 mm Hg comes before it boils.
TEST(SaturateCalculate, TheSolubilityBeforeTheBoilingEndsTheSearch) {
  simpletest::PreparedMixture m({"Methanol", "n-Decane"}, ActivityModel::Unifac);
  SaturateWindow w(m.state);
  w.inputs.pressure = "800";
  w.inputs.temperature = "66";
  const auto out = w.Calculate();
  ASSERT_FALSE(out.refusal) << *out.refusal;
  EXPECT_TRUE(w.calc.SplitsFirst());
  EXPECT_EQ(out.lines, (Lines{"Solvent will dissolve " + FormatNumber(w.calc.SoluteMass(), "###0.##") +
                                  " Kilograms Methanol before the solution splits into two liquid phases",
                              "OK"}));
  const MixtureState& s = w.state;
  EXPECT_LT(s.VapPartPress[1] + s.VapPartPress[2], s.SysPress);
  // The answer is the decane-rich liquid of the split, as a liquid inside the gap gives it.
  const LiquidSplit split = StableLiquid(s, {0, 0.5, 0.5}, s.SysTemp);
  ASSERT_TRUE(split.twoLiquids());
  EXPECT_NEAR(s.LiqMolFrac[1], split.phases[1].x[1], 1e-6);
  EXPECT_TRUE(TestLiquidStability(s, s.LiqMolFrac, s.SysTemp).stable);
  EXPECT_FALSE(TestLiquidStability(s, {0, s.LiqMolFrac[1] + 1e-4, s.LiqMolFrac[2] - 1e-4}, s.SysTemp).stable);
}

TEST(SaturateCalculate, ASolventOfTwoLiquidsIsRefused) {
  simpletest::PreparedMixture m({"Acetone", "Water", "n-Octane"}, ActivityModel::Unifac);
  SaturateWindow w(m.state);
  w.inputs.temperature = "60";
  w.inputs.volumes = {"0", "1", "1", "0", "0", "0"};
  const auto out = w.Calculate();
  ASSERT_TRUE(out.refusal);
  EXPECT_EQ(*out.refusal, "The Solvent separates into two liquid phases at this Temperature");
  EXPECT_TRUE(out.lines.empty());
}

TEST(SaturateCapture, ConditionRowsThenListFromRowFour) {
  SaturateWindow w(IdealState({kAcetone, kWater}));
  w.inputs.temperature = "60";
  Captures captures;
  const auto out = w.Calculate(&captures.target);
  // The grid rows below assume exactly two list lines: three heading rows and two lines put grid
  // row 0 on sheet row 6.
  ASSERT_EQ(out.lines.size(), 2u);
  ASSERT_TRUE(out.capture);
  EXPECT_EQ(out.capture->status, CaptureReport::Status::Written);
  EXPECT_EQ(captures.Text(1, 1), "Saturation Point Calculator (Ideal)");
  EXPECT_EQ(captures.Text(2, 1), "System Pressure = 760. mm Hg");
  EXPECT_EQ(captures.Text(3, 1), "System Temperature =60. C");
  EXPECT_EQ(captures.Text(4, 1), "Solvent will dissolve 18.34 Kilograms Acetone");
  EXPECT_EQ(captures.Text(5, 1), "OK");
  for (int r = 0; r <= 3; ++r)
    for (int c = 0; c <= 8; ++c) EXPECT_EQ(captures.Text(6 + r, c + 1), w.grid.Text(r, c)) << r << "," << c;
  // Sheet row 8, column 2 is grid row 2, column 1: acetone's litres.
  EXPECT_EQ(captures.Text(8, 2), "23.21");
  EXPECT_TRUE(captures.Empty(10, 1));
}

TEST(SaturateCapture, NothingWrittenWhenTheBoxIsCleared) {
  SaturateWindow w(IdealState({kAcetone, kWater}));
  // At 60 C the calculation has a result, so the empty workbook is due to the cleared box and not
  // to a refusal.
  w.inputs.temperature = "60";
  w.capture = false;
  Captures captures;
  w.Calculate(&captures.target);
  EXPECT_EQ(captures.Sheets(), 0);
}

}  // namespace
}  // namespace morvath
