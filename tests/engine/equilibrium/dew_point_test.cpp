#include "engine/equilibrium/dew_point.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/bubble_pressure.h"
#include "engine/mixture_pipeline.h"
#include "model_mixture.h"

namespace morvath {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Antoine root: the temperature (kelvin) at which the compound's vapour pressure is mmHg.
double AntoineRoot(const CmpdRecord& c, double mmHg) { return c.AntB / (c.AntA - std::log10(mmHg)) - c.AntC + 273.15; }

// d ln Psat / dT at T, per kelvin.
double AntoineSlope(const CmpdRecord& c, double T) {
  const double t = c.AntC + T - 273.15;
  return std::log(10.0) * c.AntB / (t * t);
}

// A prepared mixture with the two calculations the tests make of it.
class Mixture : public testdata::ModelMixture {
public:
  using ModelMixture::ModelMixture;

  // The vapour, as volume fractions of its condensate.
  DewResult Dew(std::initializer_list<double> vapVolFrac, double mmHg = 760, double start = 298) {
    int i = 1;
    for (double v : vapVolFrac) s.VapVolFrac[i++] = v;
    s.SysPress = mmHg;
    s.SysTemp = start;
    return SolveDewTemp(s);
  }
  // The liquid's bubble pressure at T, from its volume fractions.
  double BubblePress(const CmpdArray& liqVolFrac, double T) {
    MixtureState b = s;
    b.LiqVolFrac = liqVolFrac;
    b.SysTemp = T;
    EXPECT_EQ(CalcBubblePress(b), BubblePressStop::Computed);
    return b.SysPress;
  }
};

TEST(SolveDewTemp, PureCompoundCondensesAtItsAntoineRoot) {
  struct Case {
    const char* name;
    double mmHg, start;
  };
  const Case cases[] = {{"Water", 760, 298},    {"Water", 5, 298},      {"Ethanol", 760, 298},
                        {"n-Decane", 760, 600}, {"Acetone", 7600, 200}, {"Dimethyl sulfoxide", 760, 298}};
  for (const char* model : {"Ideal", "UNIFAC"}) {
    for (const Case& c : cases) {
      Mixture m({c.name}, model);
      const DewResult r = m.Dew({1}, c.mmHg, c.start);
      ASSERT_TRUE(r.converged()) << c.name << ": " << DewStopReason(r.stop);
      EXPECT_NEAR(m.s.SysTemp, AntoineRoot(m.s.Cmpds[1], c.mmHg), 1e-8 * m.s.SysTemp) << c.name;
      EXPECT_EQ(m.s.LiqMolFrac[1], 1.0);
      EXPECT_EQ(m.s.LiqVolFrac[1], 1.0);
      EXPECT_NEAR(m.s.VapPartPress[1], c.mmHg, 1e-9 * c.mmHg);
      // The bubble point of the same liquid, to the bubble solver's tolerance.
      MixtureState b = m.s;
      b.LiqVolFrac[1] = 1;
      b.SysTemp = 298;
      ASSERT_TRUE(SolveBubbleTemp(b).converged());
      EXPECT_NEAR(b.SysTemp, m.s.SysTemp, -std::log(1 - kBubbleTolerance) / AntoineSlope(b.Cmpds[1], b.SysTemp));
    }
  }
}

// The vapour over a liquid at its bubble pressure condenses at that temperature, its
// first droplet being that liquid.
TEST(SolveDewTemp, RoundTripFromTheBubblePressure) {
  struct Case {
    std::initializer_list<std::string> names;
    CmpdArray liquid;
    double T;
  };
  const Case cases[] = {
      {{"Ethanol", "Water"}, {0, 0.3, 0.7}, 360},
      {{"Ethanol", "Water"}, {0, 0.95, 0.05}, 351},
      {{"Ethanol", "Water"}, {0, 0.01, 0.99}, 370},
      {{"Methanol", "Ethanol", "Water"}, {0, 0.2, 0.3, 0.5}, 355},
      {{"Acetone", "Methanol", "Water"}, {0, 0.6, 0.1, 0.3}, 330},
  };
  for (const char* model : {"Ideal", "UNIFAC", "NRTL"}) {
    for (const Case& c : cases) {
      Mixture m(c.names, model);
      MixtureState bubble = m.s;
      bubble.LiqVolFrac = c.liquid;
      bubble.SysTemp = c.T;
      ASSERT_EQ(CalcBubblePress(bubble), BubblePressStop::Computed);
      m.s.VapVolFrac = bubble.VapVolFrac;
      m.s.SysPress = bubble.SysPress;
      m.s.SysTemp = 298;
      const DewResult r = SolveDewTemp(m.s);
      ASSERT_TRUE(r.converged()) << model << ": " << DewStopReason(r.stop);
      EXPECT_NEAR(m.s.SysTemp, c.T, 1e-7) << model;
      for (int i = 1; i <= m.s.NumCmpds; ++i) {
        EXPECT_NEAR(m.s.LiqMolFrac[i], bubble.LiqMolFrac[i], 1e-9) << model << " " << i;
        EXPECT_NEAR(m.s.LiqVolFrac[i], c.liquid[i], 1e-9) << model << " " << i;
        EXPECT_NEAR(m.s.Gamma[i], bubble.Gamma[i], 1e-8 * bubble.Gamma[i]) << model << " " << i;
        EXPECT_NEAR(m.s.VapPartPress[i], bubble.VapPartPress[i], 1e-8 * bubble.SysPress) << model << " " << i;
      }
      EXPECT_LT(r.passes, 20) << model;
    }
  }
}

// The boiling-point result: its vapour condenses back at its temperature and liquid, to
// the bubble solver's tolerance: 0.5 % in the total pressure for the plain scheme, 1e-12
// with the precise polish.
TEST(SolveDewTemp, RoundTripFromTheBoilingPoint) {
  for (const char* model : {"Ideal", "UNIFAC", "NRTL"}) {
    for (double ethanol : {0.1, 0.5, 0.9}) {
      for (bool precise : {false, true}) {
        Mixture m({"Ethanol", "Water"}, model);
        MixtureState b = m.s;
        b.LiqVolFrac = {0, ethanol, 1 - ethanol};
        ASSERT_TRUE(SolveBubbleTemp(b, {.precise = precise}).converged());
        m.s.VapVolFrac = b.VapVolFrac;
        ASSERT_TRUE(SolveDewTemp(m.s).converged());
        const double tolerance = precise ? 1e-9 : -std::log(1 - kBubbleTolerance);
        const double dT = tolerance / AntoineSlope(b.Cmpds[2], b.SysTemp);
        EXPECT_NEAR(m.s.SysTemp, b.SysTemp, 2 * dT) << model << " " << ethanol << " " << precise;
        EXPECT_NEAR(m.s.LiqVolFrac[1], ethanol, precise ? 1e-8 : 0.02) << model << " " << ethanol;
        if (precise) {
          EXPECT_NEAR(m.s.Gamma[1], b.Gamma[1], 1e-8 * b.Gamma[1]) << model << " " << ethanol;
        }
      }
    }
  }
}

// At its dew temperature a liquid of the vapour's composition is above its bubble point:
// its bubble pressure there is at least the pressure, equal only at an azeotrope.
TEST(SolveDewTemp, DewIsNotBelowTheBubblePointOfTheSameComposition) {
  for (const char* model : {"Ideal", "UNIFAC", "NRTL"}) {
    for (double ethanol : {0.05, 0.3, 0.6, 0.8}) {
      Mixture m({"Ethanol", "Water"}, model);
      ASSERT_TRUE(m.Dew({ethanol, 1 - ethanol}).converged());
      const CmpdArray same{0, ethanol, 1 - ethanol};
      EXPECT_GT(m.BubblePress(same, m.s.SysTemp), 760 * (1 + 1e-6)) << model << " " << ethanol;
      MixtureState b = m.s;
      b.LiqVolFrac = same;
      b.SysTemp = 298;
      ASSERT_TRUE(SolveBubbleTemp(b).converged());
      EXPECT_GT(m.s.SysTemp, b.SysTemp - 0.2) << model << " " << ethanol;
    }
    Mixture ternary({"Acetone", "Methanol", "Water"}, model);
    ASSERT_TRUE(ternary.Dew({0.2, 0.3, 0.5}).converged());
    EXPECT_GT(ternary.BubblePress({0, 0.2, 0.3, 0.5}, ternary.s.SysTemp), 760 * (1 + 1e-6)) << model;
  }
}

// UNIFAC ethanol/water: the azeotrope found from bubble pressures alone (the liquid
// whose vapour has its composition, at the temperature where that pressure is 760 mm Hg)
// is where the dew and bubble points coincide.
TEST(SolveDewTemp, DewAndBubbleCoincideAtTheAzeotrope) {
  Mixture m({"Ethanol", "Water"}, "UNIFAC");
  // The azeotrope's ethanol volume fraction at T: where the vapour's equals the liquid's.
  auto azeotropeAt = [&](double T, double& mmHg) {
    double lean = 0.5, rich = 0.9999;  // vapour richer, then leaner, in ethanol
    MixtureState b = m.s;
    for (int k = 0; k < 60; ++k) {
      const double mid = 0.5 * (lean + rich);
      b.LiqVolFrac = {0, mid, 1 - mid};
      b.SysTemp = T;
      EXPECT_EQ(CalcBubblePress(b), BubblePressStop::Computed);
      (b.VapVolFrac[1] > mid ? lean : rich) = mid;
    }
    mmHg = b.SysPress;
    return 0.5 * (lean + rich);
  };
  double cold = 340, hot = 360, mmHg = 0, azeotrope = 0;
  for (int k = 0; k < 60; ++k) {
    const double T = 0.5 * (cold + hot);
    azeotrope = azeotropeAt(T, mmHg);
    (mmHg < 760 ? cold : hot) = T;
  }
  const double Taz = 0.5 * (cold + hot);
  ASSERT_NEAR(mmHg, 760, 1e-6);

  MixtureState az = m.s;
  az.LiqVolFrac = {0, azeotrope, 1 - azeotrope};
  CalcLiqMolFrac(az);
  EXPECT_NEAR(az.LiqMolFrac[1], 0.897, 0.01);

  ASSERT_TRUE(m.Dew({azeotrope, 1 - azeotrope}).converged());
  EXPECT_NEAR(m.s.SysTemp, Taz, 1e-6);
  EXPECT_NEAR(m.s.LiqVolFrac[1], azeotrope, 1e-6);
  EXPECT_NEAR(m.BubblePress({0, azeotrope, 1 - azeotrope}, m.s.SysTemp), 760, 1e-4);
  // Off the azeotrope the two part.
  ASSERT_TRUE(m.Dew({azeotrope - 0.2, 1.2 - azeotrope}).converged());
  EXPECT_GT(m.BubblePress({0, azeotrope - 0.2, 1.2 - azeotrope}, m.s.SysTemp), 761);
}

TEST(SolveDewTemp, TheStartDoesNotChangeTheResult) {
  Mixture m({"Methanol", "Ethanol", "Water"}, "UNIFAC");
  ASSERT_TRUE(m.Dew({0.2, 0.3, 0.5}).converged());
  const MixtureState reference = m.s;
  for (double start : {150.0, 250.0, 400.0, 900.0, 5e4, -5.0, 0.0, kNaN}) {
    const DewResult r = m.Dew({0.2, 0.3, 0.5}, 760, start);
    ASSERT_TRUE(r.converged()) << start << ": " << DewStopReason(r.stop);
    EXPECT_NEAR(m.s.SysTemp, reference.SysTemp, 1e-7) << start;
    EXPECT_NEAR(m.s.LiqMolFrac[3], reference.LiqMolFrac[3], 1e-9) << start;
    EXPECT_LT(r.passes, 40) << start;
  }
}

TEST(SolveDewTemp, ACompoundAbsentFromTheVapourIsAbsentFromTheDroplet) {
  Mixture ternary({"Ethanol", "Water", "n-Decane"}, "UNIFAC");
  ASSERT_TRUE(ternary.Dew({0.4, 0.6, 0}).converged());
  Mixture binary({"Ethanol", "Water"}, "UNIFAC");
  ASSERT_TRUE(binary.Dew({0.4, 0.6}).converged());
  EXPECT_LE(ternary.s.LiqMolFrac[3], 1e-100);  // the UNIFAC zero substitute
  EXPECT_LT(ternary.s.LiqVolFrac[3], 1e-98);
  EXPECT_NEAR(ternary.s.SysTemp, binary.s.SysTemp, 1e-9);
  EXPECT_NEAR(ternary.s.LiqMolFrac[1], binary.s.LiqMolFrac[1], 1e-10);
}

TEST(SolveDewTemp, ABoundLeavesConvergingSolvesUnchanged) {
  Mixture m({"Ethanol", "Water"}, "NRTL");
  ASSERT_TRUE(m.Dew({0.7, 0.3}).converged());
  const MixtureState bounded = m.s;
  m.s.VapVolFrac = {0, 0.7, 0.3};
  m.s.SysTemp = 298;
  const DewResult r = SolveDewTemp(m.s, {1000000, 1000000});
  ASSERT_TRUE(r.converged());
  EXPECT_EQ(m.s.SysTemp, bounded.SysTemp);
  EXPECT_EQ(m.s.LiqMolFrac, bounded.LiqMolFrac);

  m.s.SysTemp = 298;
  EXPECT_EQ(SolveDewTemp(m.s, {2, 2000}).stop, DewStop::PassBound);
  m.s.SysTemp = 298;
  EXPECT_EQ(SolveDewTemp(m.s, {400, 1}).stop, DewStop::LiquidUnsettled);
}

TEST(SolveDewTemp, GuardsStopWithAReason) {
  struct Case {
    const char* what;
    int numCmpds;
    double mmHg;
    CmpdArray vapour;
    DewStop stop;
  };
  const Case cases[] = {
      {"no compounds", 0, 760, {0, 1, 1}, DewStop::BadCompoundCount},
      {"seven compounds", 7, 760, {0, 1, 1}, DewStop::BadCompoundCount},
      {"zero pressure", 2, 0, {0, 1, 1}, DewStop::BadPressure},
      {"negative pressure", 2, -1, {0, 1, 1}, DewStop::BadPressure},
      {"NaN pressure", 2, kNaN, {0, 1, 1}, DewStop::BadPressure},
      {"infinite pressure", 2, HUGE_VAL, {0, 1, 1}, DewStop::BadPressure},
      {"empty vapour", 2, 760, {0, 0, 0}, DewStop::EmptyVapour},
      {"negative fraction", 2, 760, {0, 1.5, -0.5}, DewStop::EmptyVapour},
      {"NaN fraction", 2, 760, {0, kNaN, 1}, DewStop::EmptyVapour},
  };
  for (const Case& c : cases) {
    Mixture m({"Ethanol", "Water"}, "UNIFAC");
    m.s.NumCmpds = c.numCmpds;
    m.s.SysPress = c.mmHg;
    m.s.VapVolFrac = c.vapour;
    const MixtureState before = m.s;
    const DewResult r = SolveDewTemp(m.s);
    EXPECT_EQ(r.stop, c.stop) << c.what;
    EXPECT_EQ(r.passes, 0) << c.what;
    EXPECT_EQ(m.s.SysTemp, before.SysTemp) << c.what;
    EXPECT_EQ(m.s.LiqMolFrac, before.LiqMolFrac) << c.what;
    EXPECT_FALSE(std::string(DewStopReason(r.stop)).empty()) << c.what;
  }
  EXPECT_STREQ(DewStopReason(DewStop::Converged), "");
}

// A compound whose vapour pressure is 10^7 mm Hg at most, and one with no pole above
// absolute zero whose vapour pressure there is 0.13 mm Hg.
TEST(SolveDewTemp, UnreachablePressuresStopWithAReason) {
  struct Case {
    CmpdRecord cmpd;
    double mmHg;
    DewStop stop;
  };
  const Case cases[] = {
      {{"Capped", 1, 1, 7, 1000, 200, -100, 1000}, 1e8, DewStop::NoTemperature},
      {{"Polar", 1, 1, 7, 1000, 400, -100, 1000}, 1e-3, DewStop::AbsoluteZero},
      {{"Flat", 1, 1, 3, 0, 200, -100, 1000}, 1e4, DewStop::NoTemperature},
      {{"Flat", 1, 1, 3, 0, 200, -100, 1000}, 10, DewStop::AbsoluteZero},
  };
  for (const Case& c : cases) {
    MixtureState s;
    s.NumCmpds = 1;
    s.ThermoModel = "Ideal";
    s.Cmpds[1] = c.cmpd;
    s.VapVolFrac[1] = 1;
    s.SysPress = c.mmHg;
    s.SysTemp = 298;
    const DewResult r = SolveDewTemp(s);
    EXPECT_EQ(r.stop, c.stop) << c.cmpd.Name << " " << c.mmHg << ": " << DewStopReason(r.stop);
    EXPECT_LT(r.passes, DewOptions{}.maxPasses) << c.cmpd.Name;
  }
}

}  // namespace
}  // namespace morvath
