#include "engine/mixture_pipeline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace morvath {
namespace {

CmpdRecord Cmpd(double molWt, double density, double a = 7, double b = 1000, double c = 200) {
  CmpdRecord r;
  r.Name = "X";
  r.MolWt = molWt;
  r.Density = density;
  r.AntA = a;
  r.AntB = b;
  r.AntC = c;
  return r;
}

MixtureState State(int n, const std::string& model = "Ideal") {
  MixtureState s;
  s.NumCmpds = n;
  s.ThermoModel = model;
  // The compounds differ in both properties, so mixed-up indices would show: compound 2 gets 36.03
  // g/mol and 0.92 kg/L.
  for (int i = 1; i <= n; ++i) s.Cmpds[i] = Cmpd(18.015 * i, 0.9 + 0.01 * i);
  // This zeroes the composition arrays, so a test must set its volumes after calling State.
  ResizeMixtureArrays(s);
  return s;
}

// The caller sets LiqVol and SysTemp first. The order matters: partial pressures need the mole
// fractions, pure vapour pressures and activity coefficients, and the vapour fractions need the
// partial pressures.
void RunVapourPressureOrder(MixtureState& s) {
  CalcLiqVolFrac(s);
  CalcLiqMolFrac(s);
  CalcPureVapPress(s);
  CalcGamma(s);
  CalcPartialPressures(s);
  CalcVapMolFrac(s);
  CalcVapVolFrac(s);
}

TEST(MixturePipeline, AllZeroVolumesGiveAllZeroCompositions) {
  MixtureState s = State(3);
  s.SysTemp = 330;
  RunVapourPressureOrder(s);
  for (int i = 1; i <= 3; ++i) {
    // The substitute for a zero sum makes this 0 / 1e-100 = 0, where 0 / 0 would give NaN.
    EXPECT_EQ(s.LiqVolFrac[i], 0.0);
    EXPECT_EQ(s.LiqMolFrac[i], 0.0);
    EXPECT_EQ(s.Gamma[i], 1.0);
    EXPECT_EQ(s.VapPartPress[i], 0.0);
    EXPECT_EQ(s.VapMolFrac[i], 0.0);
    EXPECT_EQ(s.VapVolFrac[i], 0.0);
  }
}

TEST(MixturePipeline, SingleCompoundIsPureInBothPhases) {
  MixtureState s = State(1);
  s.SysTemp = 350;
  s.LiqVol[1] = 2;
  RunVapourPressureOrder(s);
  EXPECT_EQ(s.LiqVolFrac[1], 1.0);
  EXPECT_DOUBLE_EQ(s.LiqMolFrac[1], 1.0);
  EXPECT_DOUBLE_EQ(s.VapMolFrac[1], 1.0);
  EXPECT_DOUBLE_EQ(s.VapVolFrac[1], 1.0);
}

TEST(MixturePipeline, AntoineExampleGives1000MmHg) {
  // log10 p = 7 - 1000 / (200 + 50) = 3.
  MixtureState s = State(1);
  s.Cmpds[1] = Cmpd(1, 1, 7, 1000, 200);
  s.SysTemp = 50 + 273.15;
  CalcPureVapPress(s);
  EXPECT_NEAR(s.PureVapPress[1], 1000.0, 1e-9);
}

TEST(MixturePipeline, WaterEthanolByHand) {
  // Water (18.015 g/mol, 0.9982 kg/L) and ethanol (46.069, 0.7893), 1 L each:
  // moles per litre of mixture 0.5*0.9982/18.015 and 0.5*0.7893/46.069.
  MixtureState s = State(2);
  s.Cmpds[1] = Cmpd(18.015, 0.9982);
  s.Cmpds[2] = Cmpd(46.069, 0.7893);
  s.LiqVol[1] = 1;
  s.LiqVol[2] = 1;
  CalcLiqVolFrac(s);
  CalcLiqMolFrac(s);
  const double n1 = 0.5 * 0.9982 / 18.015, n2 = 0.5 * 0.7893 / 46.069;
  EXPECT_NEAR(s.LiqMolFrac[1], n1 / (n1 + n2), 1e-15);
  EXPECT_NEAR(s.LiqMolFrac[2], n2 / (n1 + n2), 1e-15);
  // The vapour "as liquid" inverts the mole fraction step.
  s.VapMolFrac = s.LiqMolFrac;
  CalcVapVolFrac(s);
  EXPECT_NEAR(s.VapVolFrac[1], 0.5, 1e-15);
  EXPECT_NEAR(s.VapVolFrac[2], 0.5, 1e-15);
}

TEST(MixturePipeline, IdealPartialPressuresAreRaoultsLaw) {
  MixtureState s = State(3);
  s.SysTemp = 340;
  s.LiqVol = {0, 1, 2, 3};
  // Wrong on purpose: the ideal model must overwrite these with 1, or the exact comparison below
  // would be off by a factor of 5.
  s.Gamma = {0, 5, 5, 5};
  RunVapourPressureOrder(s);
  double total = 0;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(s.VapPartPress[i], s.LiqMolFrac[i] * s.PureVapPress[i]);
    total += s.VapPartPress[i];
  }
  for (int i = 1; i <= 3; ++i) EXPECT_DOUBLE_EQ(s.VapMolFrac[i], s.VapPartPress[i] / total);
}

// No liquid, no vapour: a mole fraction of 0 (or UNIFAC's 1e-100 in its place) gives a
// partial pressure of exactly 0, whatever the activity coefficient.
TEST(MixturePipeline, ACompoundOfNoLiquidHasNoPartialPressure) {
  MixtureState s = State(4);
  s.LiqMolFrac = {0, 1, 1e-100, 0, 2e-100};
  s.PureVapPress = {0, 700, 800, 900, 600};
  s.Gamma = {0, 1.5, 1e122, INFINITY, 1e122};
  CalcPartialPressures(s);
  EXPECT_EQ(s.VapPartPress[1], 700 * 1.5);
  EXPECT_EQ(s.VapPartPress[2], 0.0);
  EXPECT_EQ(s.VapPartPress[3], 0.0);
  EXPECT_EQ(s.VapPartPress[4], (2e-100 * 600) * 1e122);
}

// The volume and vapour sums replace only an exactly-zero sum by 1e-100; the mole and
// vapour-volume sums always start at 1e-100, which shows against amounts of that size.
TEST(MixturePipeline, TinySumGuardsDiffer) {
  MixtureState s = State(1);
  s.Cmpds[1] = Cmpd(1, 1);
  s.LiqVol[1] = 1e-100;
  CalcLiqVolFrac(s);
  EXPECT_EQ(s.LiqVolFrac[1], 1.0);
  s.LiqVolFrac[1] = 1e-100;
  CalcLiqMolFrac(s);
  // The amount is 1e-100 * 1 / 1 and the sum starts at 1e-100, so the result is 1e-100 / 2e-100.
  EXPECT_EQ(s.LiqMolFrac[1], 0.5);
  s.VapPartPress[1] = 1e-100;
  CalcVapMolFrac(s);
  EXPECT_EQ(s.VapMolFrac[1], 1.0);
  s.VapMolFrac[1] = 1e-100;
  CalcVapVolFrac(s);
  EXPECT_EQ(s.VapVolFrac[1], 0.5);
}

TEST(MixturePipeline, ResizeZeroesEveryArray) {
  MixtureState s = State(2);
  // A non-zero fill makes any slot that is not cleared show up, including slot 0 and those past
  // the two compounds.
  for (CmpdArray* a : {&s.LiqVol, &s.LiqVolFrac, &s.LiqMolFrac, &s.PureVapPress, &s.Gamma, &s.VapPartPress,
                       &s.VapMolFrac, &s.VapVolFrac})
    a->fill(3.0);
  ResizeMixtureArrays(s);
  for (const CmpdArray* a : {&s.LiqVol, &s.LiqVolFrac, &s.LiqMolFrac, &s.PureVapPress, &s.Gamma, &s.VapPartPress,
                             &s.VapMolFrac, &s.VapVolFrac})
    for (double v : *a) EXPECT_EQ(v, 0.0);
}

TEST(MixturePipeline, CountBeyondCapacityStaysInsideTheArrays) {
  MixtureState s = State(kMaxCmpds);
  s.NumCmpds = kMaxCmpds + 50;
  s.LiqVol.fill(1.0);
  RunVapourPressureOrder(s);
  // Equal volumes give one part in kMaxCmpds, which shows that the sum stopped at the capacity and
  // not at the count.
  EXPECT_DOUBLE_EQ(s.LiqVolFrac[1], 1.0 / kMaxCmpds);
}

struct RangeCase {
  double tmin, tmax;
  int expected;
};

TEST(CheckAntoineRange, EndsIncludedAndUpperTestWins) {
  // The kelvin value is chosen so that T - 273.15 hits the range end exactly.
  const double T = 298.15, t = T - 273.15;
  // With t about 25, the fifth row has 25 below tmin 35 and above tmax 15; in the sixth, 25 is
  // below both 45 and 35, so only the lower test holds.
  const RangeCase cases[] = {
      {t, t + 10, 0},          // at the lower end
      {t - 10, t, 0},          // at the upper end
      {t + 1e-9, t + 10, -1},  // just below
      {t - 10, t - 1e-9, +1},  // just above
      {t + 10, t - 10, +1},    // inverted range: both tests hold, +1 wins
      {t + 20, t + 10, -1},    // inverted range, below both ends
  };
  for (const RangeCase& c : cases) {
    MixtureState s = State(2);
    s.Cmpds[2].AntTmin = c.tmin;
    s.Cmpds[2].AntTmax = c.tmax;
    EXPECT_EQ(CheckAntoineRange(s, 2, T), c.expected) << c.tmin << " " << c.tmax;
  }
}

}  // namespace
}  // namespace morvath
