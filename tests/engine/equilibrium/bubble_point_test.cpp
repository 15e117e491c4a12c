#include "engine/equilibrium/bubble_point.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

double Antoine(const CmpdRecord& c, double kelvin) {
  return std::pow(10.0, c.AntA - c.AntB / ((c.AntC + kelvin) - 273.15));
}

// Normal boiling point from the Antoine equation, degrees Celsius.
double AntoineBoilingPoint(const CmpdRecord& c, double mmHg) { return c.AntB / (c.AntA - std::log10(mmHg)) - c.AntC; }

MixtureState Pure(const std::string& name, double mmHg, double startKelvin) {
  MixtureState s = testdata::MakeState({name}, "Ideal");
  s.LiqVolFrac[1] = 1;
  s.SysPress = mmHg;
  s.SysTemp = startKelvin;
  return s;
}

// A compound whose vapour pressure is 10^A at every temperature.
MixtureState Flat(double antA, double mmHg) {
  MixtureState s;
  s.NumCmpds = 1;
  s.ThermoModel = "Ideal";
  s.Cmpds[1] = {"Flat", 1, 1, antA, 0, 200, -100, 1000};
  s.LiqVolFrac[1] = 1;
  s.SysPress = mmHg;
  s.SysTemp = 298;
  return s;
}

TEST(SolveBubbleTemp, PureCompoundBoilsAtItsAntoineBoilingPoint) {
  struct Case {
    const char* name;
    double mmHg, start;
  };
  const Case cases[] = {{"Water", 760, 298},    {"Water", 100, 298},   {"Ethanol", 760, 298},
                        {"n-Decane", 760, 298}, {"Toluene", 760, 450}, {"Dimethyl sulfoxide", 760, 298}};
  for (const Case& c : cases) {
    MixtureState s = Pure(c.name, c.mmHg, c.start);
    const BubbleResult r = SolveBubbleTemp(s);
    ASSERT_TRUE(r.converged()) << c.name << ": " << r.message;
    EXPECT_EQ(r.outerPasses, 1) << c.name;
    const CmpdRecord& k = s.Cmpds[1];
    const double tb = AntoineBoilingPoint(k, c.mmHg);
    // The last accepted total lies within 0.5 % of the pressure: ln p within -ln(0.995).
    const double slope = std::log(10.0) * k.AntB / ((k.AntC + tb) * (k.AntC + tb));
    EXPECT_NEAR(s.SysTemp - 273.15, tb, -std::log(0.995) / slope) << c.name;
    EXPECT_EQ(s.VapMolFrac[1], 1.0);
    EXPECT_EQ(s.VapVolFrac[1], 1.0);
    if (c.start > 273.15 + tb) {
      EXPECT_LT(s.SysTemp, c.start) << c.name;
    }
  }
}

TEST(SolveBubbleTemp, LeavesVapourPressureOneStepBehindTheTemperature) {
  MixtureState s = testdata::MakeState({"Ethanol", "Water"}, "Ideal");
  s.LiqVolFrac = {0, 0.4, 0.6};
  s.SysPress = 760;
  s.SysTemp = 298;
  const BubbleResult r = SolveBubbleTemp(s);
  ASSERT_TRUE(r.converged());
  EXPECT_EQ(r.outerPasses, 1);  // Gamma stays 1: the outer test sees the inner total
  const double total = s.VapPartPress[1] + s.VapPartPress[2];
  EXPECT_LT(std::abs((total - 760) / 760), kBubbleTolerance);
  const double before = s.SysTemp - std::log(760 / total);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_NEAR(s.PureVapPress[i], Antoine(s.Cmpds[i], before), 1e-9 * s.PureVapPress[i]);
    EXPECT_EQ(s.VapPartPress[i], s.LiqMolFrac[i] * s.PureVapPress[i] * 1.0);
    EXPECT_EQ(s.LiqVolFrac[i], i == 1 ? 0.4 : 0.6);
  }
  EXPECT_EQ(s.SysPress, 760);
}

TEST(SolveBubbleTemp, StartingAtTheBubblePointStillMakesOneUpdate) {
  MixtureState s = Pure("Ethanol", 760, 298);
  ASSERT_TRUE(SolveBubbleTemp(s).converged());
  const double bubble = s.SysTemp;
  const BubbleResult again = SolveBubbleTemp(s);
  EXPECT_TRUE(again.converged());
  EXPECT_EQ(again.passes, 1);
  EXPECT_NE(s.SysTemp, bubble);
  EXPECT_LT(std::abs(s.SysTemp - bubble), -std::log(0.995));
}

TEST(SolveBubbleTemp, ADeviationOfExactlyTheToleranceDoesNotEndTheLoop) {
  // The same total at every temperature: 10^A is exactly 24.875 for this A, 0.5 % below
  // 25 mm Hg.
  const double antA = 1.395763089417763;
  ASSERT_EQ(std::pow(10.0, antA), 24.875);
  ASSERT_EQ(std::abs((24.875 - 25.0) / 25.0), kBubbleTolerance);
  MixtureState s = Flat(antA, 25);
  const BubbleResult stuck = SolveBubbleTemp(s, {.maxInnerPasses = 50});
  EXPECT_EQ(stuck.stop, BubbleStop::PassBound);
  EXPECT_EQ(stuck.passes, 50);

  MixtureState t = Flat(std::nextafter(antA, 2.0), 25);
  const double total = std::pow(10.0, t.Cmpds[1].AntA);
  const BubbleResult done = SolveBubbleTemp(t, {.maxInnerPasses = 50});
  EXPECT_TRUE(done.converged());
  EXPECT_EQ(done.passes, 1);
  EXPECT_EQ(t.SysTemp, 298 + std::log(25 / total));
}

TEST(SolveBubbleTemp, PassBoundLeavesConvergingSolvesUnchanged) {
  // Heavy compound from room temperature: the unscaled step needs many passes.
  MixtureState reference = Pure("n-Decane", 760, 298);
  const BubbleResult r = SolveBubbleTemp(reference);
  ASSERT_TRUE(r.converged());
  EXPECT_GT(r.passes, 200);

  MixtureState exact = Pure("n-Decane", 760, 298);
  const BubbleResult atBound = SolveBubbleTemp(exact, {.maxInnerPasses = r.passes});
  EXPECT_TRUE(atBound.converged());
  EXPECT_EQ(exact.SysTemp, reference.SysTemp);
  EXPECT_EQ(exact.VapVolFrac, reference.VapVolFrac);

  MixtureState shortOfIt = Pure("n-Decane", 760, 298);
  const BubbleResult cut = SolveBubbleTemp(shortOfIt, {.maxInnerPasses = r.passes - 1});
  EXPECT_EQ(cut.stop, BubbleStop::PassBound);
  EXPECT_EQ(cut.passes, r.passes - 1);
  EXPECT_NE(cut.message, "");
}

TEST(SolveBubbleTemp, UnreachablePressureStopsAtTheBound) {
  // 10^(7 - B/(C+t)) never exceeds 10^7 mm Hg: the temperature would rise for ever.
  MixtureState s = Flat(7, 1e12);
  s.Cmpds[1].AntB = 1000;
  const BubbleResult r = SolveBubbleTemp(s);
  EXPECT_EQ(r.stop, BubbleStop::PassBound);
  EXPECT_EQ(r.passes, BubbleOptions{}.maxInnerPasses);
  EXPECT_NE(r.message, "");
  EXPECT_TRUE(std::isfinite(s.SysTemp));
}

TEST(SolveBubbleTemp, ARootBelowAbsoluteZeroIsNotABubblePoint) {
  // With C = 2300 the Antoine equation reaches 760 mm Hg only near -1970 C, and the
  // unlimited steps walk there.
  MixtureState s = Pure("Water", 760, 298);
  s.Cmpds[1].AntC = 2300.05;
  const BubbleResult r = SolveBubbleTemp(s);
  EXPECT_EQ(r.stop, BubbleStop::AbsoluteZero);
  EXPECT_NE(r.message, "");
}

TEST(SolveBubbleTemp, GuardsStopWithAMessage) {
  static constexpr double nan = std::numeric_limits<double>::quiet_NaN();
  static constexpr double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    void (*spoil)(MixtureState&);
    bool stateUntouched;
    BubbleStop stop;
  };
  using enum BubbleStop;
  const Case cases[] = {
      {"zero pressure", [](MixtureState& s) { s.SysPress = 0; }, true, BadPressure},
      {"negative pressure", [](MixtureState& s) { s.SysPress = -760; }, true, BadPressure},
      {"NaN pressure", [](MixtureState& s) { s.SysPress = nan; }, true, BadPressure},
      {"infinite pressure", [](MixtureState& s) { s.SysPress = inf; }, true, BadPressure},
      {"empty liquid", [](MixtureState& s) { s.LiqVolFrac = {}; }, true, EmptyLiquid},
      {"no compounds", [](MixtureState& s) { s.NumCmpds = 0; }, true, BadCompoundCount},
      {"too many compounds", [](MixtureState& s) { s.NumCmpds = kMaxCmpds + 1; }, true, BadCompoundCount},
      {"zero density: no moles", [](MixtureState& s) { s.Cmpds[1].Density = 0; }, false, NonFiniteTotal},
      {"overflowing vapour pressure", [](MixtureState& s) { s.Cmpds[1].AntA = 400; }, false, NonFiniteTotal},
      {"NaN start temperature", [](MixtureState& s) { s.SysTemp = nan; }, false, NonFiniteTotal},
      {"unknown model", [](MixtureState& s) { s.ThermoModel = "Wilson"; }, false, NoModel},
      {"model not prepared", [](MixtureState& s) { s.ThermoModel = "UNIFAC"; }, false, NoModel},
  };
  for (const Case& c : cases) {
    MixtureState s = Pure("Water", 760, 298);
    c.spoil(s);
    const MixtureState before = s;
    const BubbleResult r = SolveBubbleTemp(s);
    EXPECT_EQ(r.stop, c.stop) << c.what;
    EXPECT_NE(r.message, "") << c.what;
    EXPECT_LE(r.passes, 1) << c.what;
    if (c.stateUntouched) {
      EXPECT_EQ(s.LiqMolFrac, before.LiqMolFrac) << c.what;
      EXPECT_EQ(s.SysTemp, before.SysTemp) << c.what;
    }
  }
}

// Ethanol (1) / water (2), NRTL, 760 mm Hg.
class BinVLETest : public ::testing::Test {
protected:
  void SetUp() override {
    s = testdata::MakeState({"Ethanol", "Water"}, "NRTL");
    ASSERT_EQ(models.nrtl.SetupNrtl(s.Cmpds, 2, testdata::LoadNrtlSheet()), std::nullopt);
    s.Models = &models;
    s.SysPress = 760;
  }
  ActivityModels models;
  MixtureState s;
  BinVLEData table;
};

TEST_F(BinVLETest, EndsArePureAndTheMiddleIsEqualVolumes) {
  const BinVLEResult r = CalcBinVLE(s, table);
  EXPECT_EQ(r.notConverged, 0);
  EXPECT_EQ(r.firstMessage, "");
  for (int c : {3, 4, 7, 8}) EXPECT_EQ(table(1, c), 0.0) << c;
  for (int c : {9, 10, 13, 14}) EXPECT_EQ(table(1, c), 1.0) << c;
  for (int c : {3, 4, 7, 8}) EXPECT_DOUBLE_EQ(table(201, c), 1.0) << c;
  for (int c : {9, 10, 13, 14}) EXPECT_EQ(table(201, c), 0.0) << c;
  EXPECT_EQ(table(101, 3), 0.5);
  EXPECT_EQ(table(101, 9), 0.5);
  const double waterTb = AntoineBoilingPoint(s.Cmpds[2], 760);
  const double ethanolTb = AntoineBoilingPoint(s.Cmpds[1], 760);
  EXPECT_NEAR(table(1, 2), waterTb, 0.15);
  EXPECT_NEAR(table(201, 2), ethanolTb, 0.15);
  EXPECT_DOUBLE_EQ(table(1, 11), 1.0);  // pure water: Gamma(2) = 1
  EXPECT_DOUBLE_EQ(table(201, 5), 1.0);
  for (int i = 1; i <= 201; ++i) EXPECT_EQ(table(i, 1), 760.0);
  // The state left is the last point's.
  EXPECT_EQ(s.LiqVolFrac[1], 1.0);
  EXPECT_EQ(s.SysTemp - 273.15, table(201, 2));
}

// Source: data/compounds/README.md, azeotrope check (NRTL, 760 mm Hg): ethanol/water
// minimum-boiling azeotrope computed at 78.04 C, x(ethanol) = 0.882.
TEST_F(BinVLETest, FindsTheEthanolWaterAzeotrope) {
  ASSERT_EQ(CalcBinVLE(s, table).notConverged, 0);
  double lowest = table(1, 2);
  int crossing = 0;  // first point whose vapour is leaner in ethanol than its liquid
  for (int i = 2; i <= 200; ++i) {
    lowest = std::min(lowest, table(i, 2));
    if (crossing == 0 && table(i, 7) < table(i, 4)) crossing = i;
  }
  EXPECT_NEAR(lowest, 78.04, 0.2);
  ASSERT_GT(crossing, 0);
  EXPECT_NEAR(table(crossing, 4), 0.882, 0.02);  // grid step and solver tolerance
  EXPECT_NEAR(table(crossing, 2), 78.04, 0.2);
}

TEST_F(BinVLETest, EachPointStartsFromThePreviousBubbleTemperature) {
  ASSERT_EQ(CalcBinVLE(s, table).notConverged, 0);
  MixtureState replay = s;
  replay.SysTemp = 298;
  for (int i = 1; i <= 201; ++i) {
    replay.LiqVolFrac[1] = 0.005 * (i - 1);
    replay.LiqVolFrac[2] = 1 - replay.LiqVolFrac[1];
    ASSERT_TRUE(SolveBubbleTemp(replay).converged());
    ASSERT_EQ(table(i, 2), replay.SysTemp - 273.15) << i;
    ASSERT_EQ(table(i, 5), replay.Gamma[1]) << i;
    ASSERT_EQ(table(i, 12), replay.PureVapPress[2]) << i;
    ASSERT_EQ(table(i, 14), replay.VapVolFrac[2]) << i;
  }
}

// Source for the azeotrope: data/compounds/README.md (CRC Handbook, 78.2 C; UNIFAC
// predictions within about 1 C). Zero mole fractions become 1e-100 under UNIFAC.
TEST_F(BinVLETest, UnifacSweepKeepsTheZeroSubstitute) {
  ASSERT_EQ(models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet()), std::nullopt);
  s.ThermoModel = "UNIFAC";
  ASSERT_EQ(CalcBinVLE(s, table).notConverged, 0);
  EXPECT_EQ(table(1, 3), 0.0);
  EXPECT_EQ(table(1, 4), 1e-100);
  EXPECT_EQ(table(201, 10), 1e-100);
  double lowest = table(1, 2);
  for (int i = 2; i <= 201; ++i) lowest = std::min(lowest, table(i, 2));
  EXPECT_NEAR(lowest, 78.2, 1.0);
}

TEST_F(BinVLETest, APointThatFailsIsCountedAndTheNextStartsAfresh) {
  // Compound 2 alone never reaches 760 mm Hg (at most 10^2): only the first point fails.
  s.ThermoModel = "Ideal";
  s.Cmpds[2] = {"Heavy", 100, 1, 2, 1500, 200, 0, 300};
  const BubbleOptions quick{.maxInnerPasses = 2000};
  const BinVLEResult r = CalcBinVLE(s, table, quick);
  EXPECT_EQ(r.notConverged, 1);
  EXPECT_EQ(r.firstStop, BubbleStop::PassBound);
  EXPECT_NE(r.firstMessage, "");
  // Its pressure and liquid stay; what depends on its bubble point is NaN.
  EXPECT_EQ(table(1, 1), s.SysPress);
  EXPECT_EQ(table(1, 9), 1.0);
  for (int c : {2, 5, 6, 7, 8, 11, 12, 13, 14}) EXPECT_TRUE(std::isnan(table(1, c))) << c;

  MixtureState fresh = s;
  fresh.SysTemp = 298;
  fresh.LiqVolFrac = {0, 0.005, 0.995};
  ASSERT_TRUE(SolveBubbleTemp(fresh).converged());
  EXPECT_EQ(table(2, 2), fresh.SysTemp - 273.15);
}

TEST_F(BinVLETest, ReportsPointsThatDoNotConverge) {
  s.SysPress = 0;
  const BinVLEResult r = CalcBinVLE(s, table);
  EXPECT_EQ(r.notConverged, 201);
  EXPECT_NE(r.firstMessage, "");

  s.SysPress = 760;
  s.NumCmpds = 3;
  EXPECT_EQ(CalcBinVLE(s, table).notConverged, 201);
}

// The precise polish: the balance of the converged state is re-evaluated from scratch.
double BalanceOf(const MixtureState& solved) {
  MixtureState s = solved;
  CalcGamma(s);
  CalcPureVapPress(s);
  CalcPartialPressures(s);
  double total = 0;
  for (int i = 1; i <= s.NumCmpds; ++i) total += s.VapPartPress[i];
  return std::log(total / s.SysPress);
}

constexpr BubbleOptions kPrecise{.precise = true};

TEST(PreciseBubbleTemp, PureCompoundsBoilAtTheirAntoineRoot) {
  struct Case {
    const char* name;
    double mmHg;
  };
  for (const Case& c :
       {Case{"Water", 760}, Case{"Water", 100}, Case{"Ethanol", 760}, Case{"n-Decane", 760}, Case{"Acetone", 2000}}) {
    MixtureState s = Pure(c.name, c.mmHg, 298);
    const BubbleResult r = SolveBubbleTemp(s, kPrecise);
    ASSERT_TRUE(r.converged()) << c.name << ": " << r.message;
    EXPECT_GT(r.polishPasses, 1) << c.name;
    const double root = AntoineBoilingPoint(s.Cmpds[1], c.mmHg);
    EXPECT_NEAR(s.SysTemp - 273.15, root, 1e-9) << c.name << " at " << c.mmHg;
    EXPECT_LE(std::abs(BalanceOf(s)), kPreciseTolerance) << c.name;
    EXPECT_EQ(s.PureVapPress[1], Antoine(s.Cmpds[1], s.SysTemp)) << c.name;  // of the polished T
  }
  MixtureState water = Pure("Water", 760, 298);
  ASSERT_TRUE(SolveBubbleTemp(water, kPrecise).converged());
  EXPECT_EQ(std::round((water.SysTemp - 273.15) * 100) / 100, 100.08);
  MixtureState coarse = Pure("Water", 760, 298);
  ASSERT_TRUE(SolveBubbleTemp(coarse).converged());
  EXPECT_GT(std::abs(coarse.SysTemp - water.SysTemp), 0.1);  // what the 0.5 % scheme leaves
}

TEST(PreciseBubbleTemp, MixturesBalanceUnderEveryModel) {
  ActivityModels models;
  for (const char* model : {"Ideal", "UNIFAC", "NRTL"}) {
    MixtureState s = testdata::MakeState({"Methanol", "Ethanol", "Water", "Acetone"}, model);
    ASSERT_EQ(models.unifac.SetupUnifac(s.Cmpds, s.NumCmpds, testdata::LoadUnifacSheet()), std::nullopt);
    ASSERT_EQ(models.nrtl.SetupNrtl(s.Cmpds, s.NumCmpds, testdata::LoadNrtlSheet()), std::nullopt);
    s.Models = &models;
    s.SysPress = 760;
    for (const CmpdArray& liquid :
         {CmpdArray{0, 0.1, 0.2, 0.3, 0.4}, CmpdArray{0, 0, 0, 1, 0}, CmpdArray{0, 0.97, 0.01, 0.01, 0.01}}) {
      s.LiqVolFrac = liquid;
      s.SysTemp = 298;
      MixtureState coarse = s;
      const BubbleResult r = SolveBubbleTemp(s, kPrecise);
      ASSERT_TRUE(r.converged()) << model << ": " << r.message;
      ASSERT_TRUE(SolveBubbleTemp(coarse).converged());
      EXPECT_LE(std::abs(BalanceOf(s)), kPreciseTolerance) << model;
      EXPECT_LT(std::abs(s.SysTemp - coarse.SysTemp), 0.5) << model;
      double sumY = 0;
      for (int i = 1; i <= s.NumCmpds; ++i) sumY += s.VapMolFrac[i];
      EXPECT_NEAR(sumY, 1.0, 1e-12) << model;
      EXPECT_NEAR(s.VapMolFrac[3], s.VapPartPress[3] / s.SysPress, 1e-11) << model;
    }
  }
}

TEST(PreciseBubbleTemp, AFailedSchemeIsNotPolished) {
  MixtureState s = Pure("Water", 760, 298);
  s.Cmpds[1].AntC = 2300.05;  // balances below absolute zero
  const BubbleResult r = SolveBubbleTemp(s, kPrecise);
  EXPECT_EQ(r.stop, BubbleStop::AbsoluteZero);
  EXPECT_EQ(r.polishPasses, 0);
}

// UNIFAC puts the ethanol/water azeotrope at 760 mm Hg near 78.0 C and an ethanol mole
// fraction of about 0.897: the vapour is richer in ethanol below it, poorer above it.
TEST_F(BinVLETest, PreciseUnifacAzeotrope) {
  ASSERT_EQ(models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet()), std::nullopt);
  s.ThermoModel = "UNIFAC";
  // y1 - x1 and the state at an ethanol volume fraction v.
  const auto enrichment = [&](double v) {
    s.LiqVolFrac = {0, v, 1 - v};
    s.SysTemp = 298;
    EXPECT_TRUE(SolveBubbleTemp(s, kPrecise).converged()) << v;
    return s.VapMolFrac[1] - s.LiqMolFrac[1];
  };
  double lo = 0.90, hi = 0.97;  // volume fractions on either side
  ASSERT_GT(enrichment(lo), 0);
  const double xBelow = s.LiqMolFrac[1];
  ASSERT_LT(enrichment(hi), 0);
  const double xAbove = s.LiqMolFrac[1];
  EXPECT_LT(xBelow, 0.897);
  EXPECT_GT(xAbove, 0.897);
  for (int k = 0; k < 40; ++k) {
    const double mid = (lo + hi) / 2;
    (enrichment(mid) > 0 ? lo : hi) = mid;
  }
  enrichment(lo);
  EXPECT_NEAR(s.LiqMolFrac[1], 0.897, 0.0015);
  EXPECT_NEAR(s.SysTemp - 273.15, 78.0, 0.05);
}

}  // namespace
}  // namespace morvath
