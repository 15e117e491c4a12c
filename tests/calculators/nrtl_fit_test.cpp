#include "calculators/nrtl_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "engine/equilibrium/binary_bubble.h"
#include "engine/models/activity_models.h"
#include "engine/units.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

// Ethanol (1) / water at 760 mm Hg, mole fractions and degrees C (Perry's Chemical
// Engineers' Handbook), as in the model comparison's test.
const char* const kEthanolWater =
    "x1,y1,T\n0.019,0.170,95.5\n0.0721,0.3891,89.0\n0.0966,0.4375,86.7\n0.1238,0.4704,85.3\n"
    "0.1661,0.5089,84.1\n0.2337,0.5445,82.7\n0.2608,0.5580,82.3\n0.3273,0.5826,81.5\n0.3965,0.6122,80.7\n"
    "0.5079,0.6564,79.8\n0.5198,0.6599,79.7\n0.5732,0.6841,79.3\n0.6763,0.7385,78.74\n0.7472,0.7815,78.41\n"
    "0.8943,0.8943,78.15\n";

MixtureState Base(const std::string& a, const std::string& b, BinVLEConstant constant, double value) {
  MixtureState s = testdata::MakeState({a, b}, "Ideal");
  if (constant == BinVLEConstant::Temperature)
    s.SysTemp = value + kKelvinOffset;
  else
    s.SysPress = value;
  return s;
}

// A one-row "NRTL" worksheet: the pair's start.
CellTable Sheet(const std::string& a, const std::string& b, const NrtlPair& pair) {
  CellTable t(1, 5);
  t.at(1, 1) = CellValue::Text(a);
  t.at(1, 2) = CellValue::Text(b);
  t.at(1, 3) = CellValue::Number(pair.bAB);
  t.at(1, 4) = CellValue::Number(pair.bBA);
  t.at(1, 5) = CellValue::Number(pair.alpha);
  return t;
}

// Standard normal numbers from the raw mt19937 stream (Box-Muller), the same on every
// standard library.
struct Noise {
  std::mt19937 engine{20270103u};
  double Next() {
    const double u1 = (engine() + 1.0) / 4294967297.0;
    const double u2 = (engine() + 1.0) / 4294967297.0;
    return std::sqrt(-2 * std::log(u1)) * std::cos(2 * M_PI * u2);
  }
};

// Points made by NRTL itself with the pair, noise of the stated sizes added when asked.
MeasuredData Generated(const MixtureState& base, const NrtlPair& pair, BinVLEConstant constant, bool noisy) {
  ActivityModels models;
  MixtureState s = base;
  s.ThermoModel = "NRTL";
  s.Models = &models;
  models.nrtl.SetupNrtl(s.Cmpds, 2, CellTable{});
  models.nrtl.SetPair(1, 2, pair.bAB, pair.bBA, pair.alpha);
  const bool isothermal = constant == BinVLEConstant::Temperature;
  const BinaryBubbleAt bubble = isothermal ? BinaryBubblePressure(s) : PreciseBinaryBubble(s);
  const NrtlFitOptions sigma;
  Noise noise;
  MeasuredData data;
  for (int k = 1; k <= 14; ++k) {
    const double x1 = k / 15.0;
    const BinaryBubblePoint at = bubble(VolumeFractionFromMole(s, x1));
    EXPECT_TRUE(at.converged) << at.message;
    MeasuredPoint p{x1, at.y1Mole, at.temperature, isothermal ? at.pressure : NAN};
    if (noisy) {
      p.y1 += sigma.sigmaY1 * noise.Next();
      if (isothermal)
        p.pressure *= 1 + sigma.sigmaPressure * noise.Next();
      else
        p.temperature += sigma.sigmaTemperature * noise.Next();
    }
    if (isothermal) p.temperature = NAN;
    data.points.push_back(p);
  }
  return data;
}

struct KnownPair {
  const char* a;
  const char* b;
  BinVLEConstant constant;
  double value;  // mm Hg or degrees C
  NrtlPair truth;
  bool fitAlpha;
  bool startFromSheet;  // else no pair in the sheet: the several starts
};

const KnownPair kKnownPairs[] = {
    {"Ethanol", "Water", BinVLEConstant::Pressure, 760, {-57.96, 1241.74, 0.2937}, false, true},
    {"Methanol", "Benzene", BinVLEConstant::Pressure, 500, {721.61, 1158.51, 0.3}, false, false},
    {"Acetone", "Methanol", BinVLEConstant::Temperature, 50, {118.08, 296.24, 0.3003}, false, true},
    {"Chloroform", "Methanol", BinVLEConstant::Temperature, 40, {1414.27, -141.80, 0.25}, true, true},
};

TEST(NrtlFit, RecoversTheParametersThatMadeThePoints) {
  for (const KnownPair& c : kKnownPairs) {
    for (const bool noisy : {false, true}) {
      SCOPED_TRACE(std::string(c.a) + "/" + c.b + (noisy ? ", noisy" : ""));
      const MixtureState base = Base(c.a, c.b, c.constant, c.value);
      const MeasuredData data = Generated(base, c.truth, c.constant, noisy);
      // The start lies away from the truth, alpha (when fitted) too.
      const NrtlPair start{c.truth.bAB + 150, c.truth.bBA - 150, c.fitAlpha ? 0.3 : c.truth.alpha};
      const CellTable sheet = c.startFromSheet ? Sheet(c.a, c.b, start) : CellTable{};
      NrtlFitOptions options;
      options.fitAlpha = c.fitAlpha;
      const NrtlFit fit = FitNrtl(base, sheet, data, c.constant, options);
      ASSERT_TRUE(fit.fitted) << fit.failure;
      EXPECT_EQ(fit.fromDatabase, c.startFromSheet);
      EXPECT_EQ(fit.residuals, 28);
      const double truth[] = {c.truth.bAB, c.truth.bBA, c.truth.alpha};
      const double found[] = {fit.parameters.bAB, fit.parameters.bBA, fit.parameters.alpha};
      ASSERT_EQ(fit.standardErrors.size(), c.fitAlpha ? 3u : 2u);
      for (std::size_t j = 0; j < fit.standardErrors.size(); ++j) {
        SCOPED_TRACE(fit.names[j]);
        if (noisy) {
          EXPECT_LT(std::abs(found[j] - truth[j]), 3 * fit.standardErrors[j]);
          EXPECT_GT(fit.standardErrors[j], 0);
        } else {
          EXPECT_LT(std::abs(found[j] - truth[j]), 1e-6 * std::abs(truth[j]));
        }
      }
      // Noise of the stated sizes: the objective is about its degrees of freedom.
      if (noisy) {
        EXPECT_LT(fit.objective, 2.5 * (fit.residuals - static_cast<int>(fit.names.size())));
      }
      EXPECT_NEAR(fit.correlation[0][0], 1.0, 1e-12);
      EXPECT_EQ(fit.correlation[0][1], fit.correlation[1][0]);
    }
  }
}

TEST(NrtlFit, EthanolWaterFitsBetterThanTheDatabaseAndUnifac) {
  const MeasuredData measured = ParseMeasuredText(kEthanolWater);
  const MixtureState base = Base("Ethanol", "Water", BinVLEConstant::Pressure, 760);
  const NrtlFit fit = FitNrtl(base, testdata::LoadNrtlSheet(), measured, BinVLEConstant::Pressure);
  ASSERT_TRUE(fit.fitted) << fit.failure;
  ASSERT_TRUE(fit.before && fit.after);
  EXPECT_TRUE(fit.fromDatabase);
  const std::vector<ModelCurve> curves =
      CompareModels(base, testdata::LoadUnifacSheet(), testdata::LoadNrtlSheet(), &measured, BinVLEConstant::Pressure);
  ASSERT_EQ(curves[1].model, "UNIFAC");
  for (const ModelDeviation& other : {*fit.before, *curves[1].deviation, *curves[2].deviation}) {
    EXPECT_LT(fit.after->temperature, other.temperature);
    EXPECT_LT(fit.after->y1, other.y1);
  }
  EXPECT_EQ(fit.after->temperaturePoints, 15);
  EXPECT_EQ(fit.after->failedPoints, 0);
  // The fitted curve is drawn as any compared model.
  const ModelCurve curve = FittedNrtlCurve(base, fit.parameters, &measured, BinVLEConstant::Pressure);
  EXPECT_EQ(curve.model, "NRTL (fitted)");
  EXPECT_EQ(curve.notConverged, 0);
  EXPECT_EQ(curve.deviation->temperature, fit.after->temperature);
  ASSERT_EQ(curve.azeotropes.found.size(), 1u);

  EXPECT_TRUE(fit.consistency.tested);
  EXPECT_EQ(fit.consistency.name, "Herington area test");
  const std::vector<std::string> lines = NrtlFitLines(fit);
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0], "NRTL fit to 15 points (30 values; sigma T 0.100 K, y1 0.0050), from the database's pair, " +
                          std::to_string(fit.iterations) + " iterations");
  EXPECT_EQ(lines[1].rfind("NRTL (fitted): bAB = ", 0), 0u) << lines[1];
  EXPECT_NE(lines[1].find(" cal/mol, alpha = 0.2937 (fixed)"), std::string::npos) << lines[1];
  EXPECT_EQ(lines[2].rfind("Correlation: bAB/bBA ", 0), 0u) << lines[2];
  EXPECT_EQ(lines[4].rfind("Mean absolute deviation, NRTL (database): T ", 0), 0u) << lines[4];
  EXPECT_EQ(lines[5].rfind("Mean absolute deviation, NRTL (fitted): T ", 0), 0u) << lines[5];
  EXPECT_EQ(lines[6].rfind("Herington area test: D = ", 0), 0u) << lines[6];
  EXPECT_TRUE(lines[6].ends_with("(15 points): consistent")) << lines[6];
  EXPECT_EQ(NrtlSheetRow("Ethanol", "Water", {-57.96011, 1241.73964, 0.2937}),
            "Ethanol\tWater\t-57.9601\t1241.7396\t0.2937");
}

struct Refused {
  const char* what;
  const char* data;
  double pressure;
  bool fitAlpha;
  const char* message;  // the start of the first line
};

TEST(NrtlFit, WhatCannotBeFittedIsSaidSo) {
  const Refused cases[] = {
      {"fewer points than parameters", "x1,y1,T\n0.0966,0.4375,86.7\n0.5079,0.6564,79.8\n", 760, true,
       "NRTL fit not made: 2 measured points for 3 parameters (bAB, bBA and alpha): at least 3 points are needed"},
      {"no more values than parameters", "x1,T\n0.0966,86.7\n0.5079,79.8\n", 760, false,
       "NRTL fit not made: 2 measured points give 2 values for 2 parameters (bAB and bBA): the fit and its standard "
       "errors need more values than parameters"},
      {"no bubble point anywhere", kEthanolWater, 1e12, false,
       "NRTL fit not made: no bubble point for any of the 15 measured points at the starting parameters ("},
  };
  for (const Refused& c : cases) {
    SCOPED_TRACE(c.what);
    NrtlFitOptions options;
    options.fitAlpha = c.fitAlpha;
    const NrtlFit fit = FitNrtl(Base("Ethanol", "Water", BinVLEConstant::Pressure, c.pressure),
                                testdata::LoadNrtlSheet(), ParseMeasuredText(c.data), BinVLEConstant::Pressure,
                                options);
    EXPECT_FALSE(fit.fitted);
    EXPECT_FALSE(fit.after);
    const std::vector<std::string> lines = NrtlFitLines(fit);
    EXPECT_EQ(lines[0].rfind(c.message, 0), 0u) << lines[0];
  }
}

// The window's Cancel: the fit ends, unfitted, and says so.
TEST(NrtlFit, ACancelledFitIsNoResult) {
  WorkProgress progress;
  progress.stop = true;
  const NrtlFit fit = FitNrtl(Base("Ethanol", "Water", BinVLEConstant::Pressure, 760), testdata::LoadNrtlSheet(),
                              ParseMeasuredText(kEthanolWater), BinVLEConstant::Pressure, {}, &progress);
  EXPECT_FALSE(fit.fitted);
  EXPECT_EQ(NrtlFitLines(fit)[0], "NRTL fit not made: the fit was cancelled");
}

TEST(NrtlFit, TheConsistencyTestsRejectBadPoints) {
  // Ethanol/water with every vapour made richer in ethanol by 0.06: the area of
  // ln(g1/g2) tips to one side.
  MeasuredData shifted = ParseMeasuredText(kEthanolWater);
  for (MeasuredPoint& p : shifted.points) p.y1 = std::min(p.y1 + 0.06, 0.99);
  const ConsistencyTest herington = HeringtonAreaTest(Base("Ethanol", "Water", BinVLEConstant::Pressure, 760), shifted);
  ASSERT_TRUE(herington.tested);
  EXPECT_FALSE(herington.consistent);
  EXPECT_GE(herington.d - herington.j, kHeringtonLimit);
  EXPECT_TRUE(ConsistencyLine(herington).ends_with("(15 points): not consistent")) << ConsistencyLine(herington);

  // At a temperature: NRTL's own pressures, with vapours that no liquid of those
  // pressures has; then the same points as they are.
  const MixtureState base = Base("Acetone", "Methanol", BinVLEConstant::Temperature, 50);
  MeasuredData points = Generated(base, {118.08, 296.24, 0.3003}, BinVLEConstant::Temperature, false);
  const CellTable sheet = Sheet("Acetone", "Methanol", {118.08, 296.24, 0.3003});
  EXPECT_TRUE(FitNrtl(base, sheet, points, BinVLEConstant::Temperature).consistency.consistent);
  for (MeasuredPoint& p : points.points) p.y1 = std::min(p.y1 + 0.05, 0.99);
  const NrtlFit fit = FitNrtl(base, sheet, points, BinVLEConstant::Temperature);
  ASSERT_TRUE(fit.consistency.tested) << fit.consistency.message;
  EXPECT_FALSE(fit.consistency.consistent);
  EXPECT_GT(fit.consistency.meanDeltaY1, kVanNessLimit);
  EXPECT_EQ(ConsistencyLine(fit.consistency).rfind("van Ness point test: mean |y1 calc - y1 meas| = 0.0", 0), 0u)
      << ConsistencyLine(fit.consistency);

  const ConsistencyTest few = HeringtonAreaTest(Base("Ethanol", "Water", BinVLEConstant::Pressure, 760),
                                                ParseMeasuredText("x1,y1,T\n0.0966,0.4375,86.7\n"));
  EXPECT_EQ(ConsistencyLine(few),
            "Herington area test not made: needs 3 points with x1, y1 and T inside (0, 1), has 1");
}

}  // namespace
}  // namespace morvath
