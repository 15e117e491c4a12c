// The binary table of a liquid that splits: its two-liquid ranges and the azeotropes
// inside them.
#include "engine/equilibrium/liquid_range.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/equilibrium/azeotrope.h"
#include "engine/equilibrium/bubble_pressure.h"
#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"
#include "engine/units.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

struct Binary {
  Binary(const std::string& a, const std::string& b, const std::string& model) {
    s = testdata::MakeState({a, b}, model);
    s.Models = &models;
    if (model == "UNIFAC") {
      EXPECT_FALSE(models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet()));
    } else {
      EXPECT_FALSE(models.nrtl.SetupNrtl(s.Cmpds, 2, testdata::LoadNrtlSheet()));
    }
  }
  ActivityModels models;
  MixtureState s;
};

constexpr int kTempCol = 2, kLiquidMoleCol = 4, kVapourMoleCol = 7;

// The range's ends are two liquids of equal activities at its temperature, each boiling
// alone at the range's temperature and pressure with the range's vapour (so the bubble
// curve runs exactly through them); every point inside holds that temperature,
// pressure and vapour, the points beside it hold one liquid.
void ExpectThreePhases(const MixtureState& state, const BinVLEData& table, const LiquidRange& r) {
  MixtureState s = state;
  s.SysTemp = r.temperature + kKelvinOffset;
  CalcPureVapPress(s);
  const CmpdArray low{0, r.x1Low, 1 - r.x1Low}, high{0, r.x1High, 1 - r.x1High};
  CmpdArray gLow{}, gHigh{};
  ASSERT_TRUE(GammaAt(s, low, s.SysTemp, gLow) && GammaAt(s, high, s.SysTemp, gHigh));
  EXPECT_LT(r.x1Low, r.x1High);
  for (int i = 1; i <= 2; ++i)
    EXPECT_NEAR(low[i] * gLow[i] / (high[i] * gHigh[i]), 1.0, kSplitActivityTolerance) << "compound " << i;
  for (const auto& [x, g] : {std::pair{low, gLow}, std::pair{high, gHigh}}) {
    const double p1 = x[1] * g[1] * s.PureVapPress[1], total = p1 + x[2] * g[2] * s.PureVapPress[2];
    EXPECT_NEAR(total / r.pressure, 1.0, 1e-9);
    EXPECT_NEAR(p1 / total, r.y1Mole, 1e-9);
  }
  EXPECT_NEAR(r.x1LowVolume, VolumeFractionFromMole(s, r.x1Low), 1e-15);
  for (int i = r.firstPoint; i <= r.lastPoint; ++i) {
    EXPECT_TRUE(r.Holds(table(i, kLiquidMoleCol))) << "point " << i;
    EXPECT_NEAR(table(i, kTempCol), r.temperature, 1e-8) << "point " << i;
    EXPECT_NEAR(table(i, 1) / r.pressure, 1.0, 1e-10) << "point " << i;
    EXPECT_NEAR(table(i, kVapourMoleCol), r.y1Mole, 1e-9) << "point " << i;
  }
  EXPECT_FALSE(r.Holds(table(r.firstPoint - 1, kLiquidMoleCol)));
  EXPECT_FALSE(r.Holds(table(r.lastPoint + 1, kLiquidMoleCol)));
}

// Measured azeotropes of water at 760 mm Hg, heterogeneous. NRTL's ethyl acetate/water vapour lies outside its
// two-liquid range: that azeotrope is homogeneous, at the temperature NRTL gives it.
TEST(LiquidRange, HeterogeneousAzeotropesAtOneAtmosphere) {
  struct Case {
    const char* first;
    const char* second;
    const char* model;
    double temperature;  // C
    double tolerance;    // K
    bool heterogeneous;
  };
  const Case cases[] = {
      {"Benzene", "Water", "UNIFAC", 69.3, 1, true},           {"Toluene", "Water", "UNIFAC", 84.1, 1, true},
      {"n-Hexane", "Water", "UNIFAC", 61.6, 1, true},          {"Water", "1-Butanol", "UNIFAC", 92.7, 1, true},
      {"Ethyl acetate", "Water", "UNIFAC", 70.4, 1, true},     {"Water", "1-Butanol", "NRTL", 92.7, 1, true},
      {"Ethyl acetate", "Water", "NRTL", 70.44, 0.005, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second + ", " + c.model);
    Binary b(c.first, c.second, c.model);
    b.s.SysPress = 760;
    BinVLEData table;
    const BinVLEResult result = CalcBinVLE(b.s, table);
    EXPECT_EQ(result.notConverged, 0);
    ASSERT_EQ(result.liquidRanges.size(), 1u);
    const LiquidRange& r = result.liquidRanges[0];
    EXPECT_EQ(r.pressure, 760);
    ExpectThreePhases(b.s, table, r);

    const AzeotropeSearch search = FindAzeotropes(table, PreciseBinaryBubble(b.s), BinVLEConstant::Pressure);
    ASSERT_EQ(search.found.size(), 1u);
    EXPECT_TRUE(search.failures.empty());
    const Azeotrope& a = search.found[0];
    EXPECT_NEAR(a.temperature, c.temperature, c.tolerance);
    EXPECT_EQ(a.heterogeneous, c.heterogeneous);
    EXPECT_EQ(r.Holds(a.x1Mole), c.heterogeneous);
    EXPECT_STREQ(KindText(a), c.heterogeneous ? "heterogeneous" : "minimum-boiling");
    // A heterogeneous azeotrope is the vapour of the three-phase line.
    if (c.heterogeneous) {
      EXPECT_NEAR(a.temperature, r.temperature, 1e-7);
      EXPECT_NEAR(a.x1Mole, r.y1Mole, 1e-8);
    }
  }
}

// At one temperature the two liquids share one bubble pressure.
TEST(LiquidRange, AtATemperatureTheRangeIsOfThePressure) {
  struct Case {
    const char* first;
    const char* second;
    const char* model;
    double temperature;  // C
  };
  const Case cases[] = {{"Toluene", "Water", "UNIFAC", 25}, {"Water", "1-Butanol", "NRTL", 90}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second + ", " + c.model);
    Binary b(c.first, c.second, c.model);
    b.s.SysTemp = c.temperature + kKelvinOffset;
    BinVLEData table;
    const IsothermalBinVLEResult result = CalcBinVLEAtTemperature(b.s, table);
    EXPECT_EQ(result.notComputed, 0);
    ASSERT_EQ(result.liquidRanges.size(), 1u);
    const LiquidRange& r = result.liquidRanges[0];
    EXPECT_NEAR(r.temperature, c.temperature, 1e-12);
    ExpectThreePhases(b.s, table, r);

    const AzeotropeSearch search = FindAzeotropes(table, BinaryBubblePressure(b.s), BinVLEConstant::Temperature);
    ASSERT_EQ(search.found.size(), 1u);
    const Azeotrope& a = search.found[0];
    EXPECT_TRUE(a.heterogeneous);
    EXPECT_EQ(a.kind, AzeotropeKind::MaximumPressure);
    EXPECT_NEAR(a.pressure / r.pressure, 1.0, 1e-9);
  }
}

// A liquid that never splits gives the one-liquid table to the bit, and no range.
TEST(LiquidRange, ATableWhoseLiquidNeverSplitsIsTheOneLiquidTable) {
  Binary b("Ethanol", "Water", "UNIFAC");
  b.s.SysPress = 760;
  BinVLEData tested, oneLiquid;
  EXPECT_TRUE(CalcBinVLE(b.s, tested).liquidRanges.empty());
  CalcBinVLE(b.s, oneLiquid, {.liquidSplit = false});
  for (int i = 1; i <= BinVLEData::kPoints; ++i)
    for (int c = 1; c <= BinVLEData::kColumns; ++c) EXPECT_EQ(tested(i, c), oneLiquid(i, c)) << i << ", " << c;
}

// The strips beside a range hold single liquids between the table's neighbouring point
// and the range's end, their bubble points above the three-phase temperature.
TEST(LiquidRange, TheStripsBesideARangeLieBetweenItsEndsAndTheTable) {
  Binary b("Toluene", "Water", "UNIFAC");
  b.s.SysPress = 760;
  BinVLEData table;
  BinVLEResult result = CalcBinVLE(b.s, table);
  ASSERT_EQ(result.liquidRanges.size(), 1u);
  AddRangeEdges(result.liquidRanges, table, b.s, PreciseBinaryBubble(b.s));
  const LiquidRange& r = result.liquidRanges[0];
  ASSERT_EQ(r.below.size(), static_cast<size_t>(kRangeEdgePoints));
  ASSERT_EQ(r.above.size(), static_cast<size_t>(kRangeEdgePoints));
  double x = table(r.firstPoint - 1, kLiquidMoleCol);
  for (const BinaryBubblePoint& p : r.below) {
    EXPECT_GT(p.x1Mole, x);
    EXPECT_FALSE(p.twoLiquids);
    EXPECT_GT(p.temperature, r.temperature);
    x = p.x1Mole;
  }
  EXPECT_LT(x, r.x1Low);
  x = r.x1High;
  for (const BinaryBubblePoint& p : r.above) {
    EXPECT_GT(p.x1Mole, x);
    EXPECT_FALSE(p.twoLiquids);
    EXPECT_GT(p.temperature, r.temperature);
    x = p.x1Mole;
  }
  EXPECT_LT(x, table(r.lastPoint + 1, kLiquidMoleCol));
}

}  // namespace
}  // namespace morvath
