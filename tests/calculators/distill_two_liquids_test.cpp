// A distillation whose pot separates into two liquids and becomes one again: toluene
// added to boiling water boils off with it as their heterogeneous azeotrope until the
// toluene is gone.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculators/distill_calculator.h"
#include "calculators/number_text.h"
#include "distill_test_state.h"
#include "engine/units.h"

namespace morvath {
namespace {

using test::PreparedMixture;
using test::TypeShot;

// The temperature at which the pure vapour pressures of the first two compounds add up
// to the pressure (two liquids that hardly mix), by bisection on Antoine's equation.
double HeteroBoilingCelsius(const MixtureState& s) {
  const auto total = [&](double celsius) {
    double sum = 0;
    for (int i = 1; i <= 2; ++i) sum += std::pow(10.0, s.Cmpds[i].AntA - s.Cmpds[i].AntB / (celsius + s.Cmpds[i].AntC));
    return sum;
  };
  double lo = 0, hi = 100;
  for (int k = 0; k < 100; ++k) (total((lo + hi) / 2) < s.SysPress ? lo : hi) = (lo + hi) / 2;
  return lo;
}

TEST(DistillTwoLiquids, TolueneAddedToBoilingWaterSplitsThePotUntilItIsGone) {
  PreparedMixture m({"Toluene", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::StepVolume, 0, "0.01");
  calc.SetText(DistillField::CaptureStepVolume, 0, "0.5");
  TypeShot(calc, 0, {"0", "5"}, "4");
  ASSERT_TRUE(calc.Shot(0).ran);
  EXPECT_TRUE(calc.TwoLiquidStretches().empty());
  EXPECT_EQ(calc.Lines().back(), "OK");
  TypeShot(calc, 1, {"1", "0"}, "3");
  const DistillShotOutcome out = calc.Shot(1);
  ASSERT_TRUE(out.ran);
  ASSERT_TRUE(out.complete);

  const std::vector<TwoLiquidSpan> spans = calc.TwoLiquidStretches();
  ASSERT_EQ(spans.size(), 1u);
  // From the start of shot 1, where the toluene went in.
  EXPECT_NEAR(spans[0].from, 1.0, 1e-12);
  ASSERT_TRUE(spans[0].Ends());
  ASSERT_GE(out.lines.size(), 3u);
  EXPECT_EQ(out.lines[out.lines.size() - 3], "Two liquid phases in the pot from 1.00 L distilled");
  EXPECT_EQ(out.lines[out.lines.size() - 2],
            "One liquid phase again from " + FormatNumber(spans[0].to, "###0.00") + " L distilled");
  EXPECT_EQ(out.lines.back(), "OK");

  // While the pot is two liquids it boils where the pure vapour pressures add up to the
  // pressure, and the distillate is the azeotrope's vapour throughout: so the litre of
  // toluene is gone once 1 / (its share of the distillate) litres have boiled off.
  const DistillTable& steps = calc.RunSteps();
  const std::vector<PotLiquid>& liquid = calc.RunLiquid();
  ASSERT_EQ(liquid.size(), static_cast<size_t>(steps.RowCount()));
  const double hetero = HeteroBoilingCelsius(m.state);
  double share = std::nan("");
  // The Initial shot's 100 steps of water take rows 0 .. 100; shot 1 starts at 101.
  constexpr int kShot1 = 101;
  for (int r = steps.FirstRow(); r <= steps.LastRow(); ++r) {
    const double distilled = steps(r, DistillTable::kDistVolCol);
    const bool inside = r > kShot1 && distilled > spans[0].from + 0.02 && distilled < spans[0].to - 0.02;
    EXPECT_EQ(liquid[static_cast<size_t>(r - steps.FirstRow())] == PotLiquid::Two,
              r >= kShot1 && distilled < spans[0].to)
        << "row " << r;
    if (!inside) continue;
    EXPECT_NEAR(steps(r, DistillTable::kPotTempCol), hetero, 0.5) << "row " << r;
    const double dif = steps(r, steps.DifDistFracCol(1));
    if (std::isnan(share)) share = dif;
    EXPECT_NEAR(dif, share, 1e-6) << "row " << r;
  }
  EXPECT_GT(share, 0.5);
  EXPECT_NEAR(spans[0].to, 1.0 + 1.0 / share, 0.03);

  // Each compound's litres: charged and added = left in the pot + distilled.
  const double distilled = calc.Integration().DistVol;
  const double charged[] = {0, 1, 5};
  for (int i = 1; i <= 2; ++i) {
    const double pot = 3 * steps(steps.LastRow(), steps.PotFracCol(i));
    const double off = distilled * steps(steps.LastRow(), steps.CumDistFracCol(i));
    EXPECT_NEAR(pot + off, charged[i], 1e-9) << i;
  }
}

}  // namespace
}  // namespace morvath
