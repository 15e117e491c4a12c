// Liquids that split into two: the stability test, the split and the solvers built on
// them, checked against identities of phase equilibrium (equal activities, material
// balances, stable phases, activities of a stable liquid at most 1) and against the
// rule that two nearly immiscible liquids boil where their vapour pressures add up to
// the pressure (e.g. Smith, Van Ness & Abbott, Introduction to Chemical Engineering
// Thermodynamics, 7th ed., sec. 14.6).
#include "engine/equilibrium/liquid_split.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/bubble_pressure.h"
#include "engine/equilibrium/dew_point.h"
#include "engine/mixture_pipeline.h"
#include "model_mixture.h"

namespace morvath {
namespace {

double PureVapPress(const CmpdRecord& c, double T) { return std::pow(10.0, c.AntA - c.AntB / (c.AntC + T - 273.15)); }

// Where the two pure vapour pressures add up to P, by bisection (kelvin).
double ImmiscibleBoilingPoint(const CmpdRecord& a, const CmpdRecord& b, double P) {
  double lo = 200, hi = 500;
  for (int i = 0; i < 200; ++i) {
    const double mid = 0.5 * (lo + hi);
    (PureVapPress(a, mid) + PureVapPress(b, mid) > P ? hi : lo) = mid;
  }
  return 0.5 * (lo + hi);
}

void SetLiquid(MixtureState& s, std::initializer_list<double> volumes) {
  int i = 1;
  for (double v : volumes) s.LiqVol[i++] = v;
  CalcLiqVolFrac(s);
  CalcLiqMolFrac(s);
}

// The identities every split must meet at T; "" when it does.
void ExpectSoundSplit(const MixtureState& s, const LiquidSplit& split, double T) {
  ASSERT_TRUE(split.twoLiquids()) << static_cast<int>(split.stop);
  EXPECT_GT(split.share, 0.0);
  EXPECT_LT(split.share, 1.0);
  for (int i = 1; i <= s.NumCmpds; ++i) {
    const double a1 = split.phases[0].x[i] * split.phases[0].gamma[i];
    const double a2 = split.phases[1].x[i] * split.phases[1].gamma[i];
    EXPECT_NEAR(a1 / a2, 1.0, kSplitActivityTolerance) << s.Cmpds[i].Name;
    EXPECT_LE(a1, 1.0 + 1e-12) << s.Cmpds[i].Name;
    const double balance = split.share * split.phases[0].x[i] + (1 - split.share) * split.phases[1].x[i];
    EXPECT_NEAR(balance, s.LiqMolFrac[i], 1e-12) << s.Cmpds[i].Name;
  }
  for (const LiquidPhase& phase : split.phases) {
    const StabilityResult stability = TestLiquidStability(s, phase.x, T);
    EXPECT_TRUE(stability.stable) << "a phase is unstable: D = " << stability.distance;
  }
}

TEST(LiquidSplit, WaterWithHydrocarbonsBoilsWhereThePureVapourPressuresAddUp) {
  for (const char* other : {"n-Hexane", "Benzene", "Toluene"}) {
    testdata::ModelMixture m({other, "Water"}, "UNIFAC");
    SetLiquid(m.s, {1, 1});
    const BubbleResult r = SolveBubbleTemp(m.s);
    ASSERT_TRUE(r.converged()) << other << ": " << r.message;
    const double expected = ImmiscibleBoilingPoint(m.s.Cmpds[1], m.s.Cmpds[2], 760);
    EXPECT_NEAR(m.s.SysTemp, expected, 0.5) << other;
    double total = 0;
    for (int i = 1; i <= 2; ++i) total += m.s.VapPartPress[i];
    EXPECT_NEAR(total / 760, 1.0, kTwoLiquidTolerance) << other;
    ExpectSoundSplit(m.s, r.split, m.s.SysTemp);
  }
}

TEST(LiquidSplit, VapourPressureOfTwoLiquidsIsAboutTheSumOfThePureOnes) {
  for (const char* other : {"n-Hexane", "Benzene", "Toluene"}) {
    testdata::ModelMixture m({other, "Water"}, "UNIFAC");
    SetLiquid(m.s, {1, 1});
    m.s.SysTemp = 298.15;
    LiquidSplit split;
    ASSERT_EQ(CalcBubblePress(m.s, &split), BubblePressStop::Computed) << other;
    const double sum = PureVapPress(m.s.Cmpds[1], 298.15) + PureVapPress(m.s.Cmpds[2], 298.15);
    EXPECT_NEAR(m.s.SysPress / sum, 1.0, 0.02) << other;
    ExpectSoundSplit(m.s, split, 298.15);
  }
}

TEST(LiquidSplit, LiquidsThatMixStayOneAndKeepTheirBubblePoint) {
  const struct {
    std::initializer_list<std::string> names;
    const char* model;
  } cases[] = {
      {{"Ethanol", "Water"}, "UNIFAC"},   {{"Ethanol", "Water"}, "NRTL"},
      {{"Toluene", "Water"}, "Ideal"},    {{"Water"}, "UNIFAC"},
      {{"Benzene", "Toluene"}, "UNIFAC"},
  };
  for (const auto& c : cases) {
    testdata::ModelMixture split(c.names, c.model), plain(c.names, c.model);
    for (MixtureState* s : {&split.s, &plain.s}) {
      for (int i = 1; i <= s->NumCmpds; ++i) s->LiqVol[i] = 1;
      CalcLiqVolFrac(*s);
    }
    BubbleOptions without;
    without.liquidSplit = false;
    const BubbleResult a = SolveBubbleTemp(split.s), b = SolveBubbleTemp(plain.s, without);
    ASSERT_TRUE(a.converged() && b.converged()) << c.model;
    EXPECT_EQ(a.split.stop, SplitStop::Stable) << c.model;
    // Bit for bit what the one-liquid solve gives.
    EXPECT_EQ(split.s.SysTemp, plain.s.SysTemp) << c.model;
    for (int i = 1; i <= split.s.NumCmpds; ++i) EXPECT_EQ(split.s.VapMolFrac[i], plain.s.VapMolFrac[i]) << c.model;
  }
}

TEST(LiquidSplit, AStableLiquidHasNoActivityAboveOne) {
  // Across water/1-butanol at 25 C: one liquid at either end, two between.
  testdata::ModelMixture m({"1-Butanol", "Water"}, "UNIFAC");
  int splits = 0;
  for (int k = 1; k < 40; ++k) {
    SetLiquid(m.s, {k / 40.0, 1 - k / 40.0});
    const LiquidSplit split = StableLiquid(m.s, m.s.LiqMolFrac, 298.15);
    CmpdArray gamma{};
    ASSERT_TRUE(GammaAt(m.s, m.s.LiqMolFrac, 298.15, gamma));
    if (split.twoLiquids()) {
      ++splits;
      ExpectSoundSplit(m.s, split, 298.15);
    } else {
      for (int i = 1; i <= 2; ++i) EXPECT_LE(m.s.LiqMolFrac[i] * gamma[i], 1.0 + 1e-9) << k;
    }
  }
  EXPECT_GT(splits, 5);
  EXPECT_LT(splits, 39);
}

TEST(LiquidSplit, DewPointIsTheHighestTemperatureAtWhichAnyLiquidForms) {
  // A droplet of the vapour's own kind settles at a lower root, while a water-rich
  // liquid forms well above it.
  const struct {
    std::initializer_list<std::string> names;
    std::initializer_list<double> volumes;
    const char* model;
    double pressure, celsius;
  } cases[] = {
      {{"Benzene", "n-Pentane", "Ethyl acetate", "Water"}, {5.99, 7, 9, 0.853}, "UNIFAC", 37, 5.09},
      {{"Cumene", "Water", "n-Hexane"}, {9.82, 4, 1.84}, "NRTL", 0.5, -22.15},
      {{"Methyl tert-butyl ether", "Nitromethane", "Carbon tetrachloride", "n-Decane", "N,N-Dimethylformamide"},
       {2.39, 2.94, 2.307, 9.81, 6.6},
       "UNIFAC",
       5,
       22.67},
  };
  for (const auto& c : cases) {
    testdata::ModelMixture m(c.names, c.model);
    int i = 1;
    for (double v : c.volumes) m.s.VapVolFrac[i++] = v;
    m.s.SysPress = c.pressure;
    const DewResult r = SolveDewTemp(m.s);
    ASSERT_TRUE(r.converged()) << DewStopReason(r.stop);
    EXPECT_NEAR(m.s.SysTemp - 273.15, c.celsius, 0.005);
    EXPECT_GE(r.otherLiquids, 1);
    // No liquid at all forms above it: none is supersaturated at it.
    EXPECT_TRUE(TestVapourSaturation(m.s, m.s.VapMolFrac, m.s.SysPress, m.s.SysTemp).stable);
    EXPECT_TRUE(TestLiquidStability(m.s, m.s.LiqMolFrac, m.s.SysTemp).stable);
  }
}

TEST(LiquidSplit, TheSplitIsTheSameFromEitherStart) {
  testdata::ModelMixture m({"Toluene", "Water"}, "UNIFAC");
  SetLiquid(m.s, {1, 1});
  const LiquidSplit cold = StableLiquid(m.s, m.s.LiqMolFrac, 330);
  SetLiquid(m.s, {1.2, 0.8});
  const LiquidSplit warm = StableLiquid(m.s, m.s.LiqMolFrac, 330, &cold);
  const LiquidSplit fresh = StableLiquid(m.s, m.s.LiqMolFrac, 330);
  ASSERT_TRUE(warm.twoLiquids() && fresh.twoLiquids());
  for (int p = 0; p < 2; ++p)
    for (int i = 1; i <= 2; ++i) EXPECT_NEAR(warm.phases[p].x[i], fresh.phases[p].x[i], 1e-9);
  ExpectSoundSplit(m.s, warm, 330);
}

}  // namespace
}  // namespace morvath
