#include "engine/equilibrium/azeotrope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/equilibrium/bubble_pressure.h"
#include "engine/models/activity_models.h"
#include "support/compound_data.h"

namespace morvath {
namespace {

struct Binary {
  Binary(const std::string& a, const std::string& b, const std::string& model) {
    s = testdata::MakeState({a, b}, model);
    s.Models = &models;
    if (model == "UNIFAC") {
      EXPECT_FALSE(models.unifac.SetupUnifac(s.Cmpds, 2, testdata::LoadUnifacSheet()));
    } else if (model == "NRTL") {
      EXPECT_FALSE(models.nrtl.SetupNrtl(s.Cmpds, 2, testdata::LoadNrtlSheet()));
    }
    s.SysPress = 760;
  }
  AzeotropeSearch Search() {
    BinVLEData table;
    EXPECT_EQ(CalcBinVLE(s, table).notConverged, 0);
    return FindAzeotropes(table, PreciseBinaryBubble(s), BinVLEConstant::Pressure);
  }
  ActivityModels models;
  MixtureState s;
};

TEST(Azeotrope, EthanolWaterUnifacAtOneAtmosphere) {
  Binary b("Ethanol", "Water", "UNIFAC");
  const AzeotropeSearch search = b.Search();
  ASSERT_EQ(search.found.size(), 1u);
  EXPECT_TRUE(search.failures.empty());
  const Azeotrope& a = search.found[0];
  EXPECT_NEAR(a.temperature, 78.0, 0.1);
  EXPECT_NEAR(a.x1Mole, 0.897, 0.003);
  EXPECT_EQ(a.kind, AzeotropeKind::MinimumBoiling);
  // The volume basis of the same liquid: ethanol's larger molar volume raises it.
  EXPECT_NEAR(a.x1Volume, VolumeFractionFromMole(b.s, a.x1Mole), 1e-12);
  EXPECT_GT(a.x1Volume, a.x1Mole);
  // At the root the vapour has the liquid's composition.
  const BinaryBubblePoint at = PreciseBinaryBubble(b.s)(a.x1Volume);
  EXPECT_NEAR(at.y1Mole - at.x1Mole, 0.0, 1e-9);
  EXPECT_NEAR(at.temperature, a.temperature, 1e-9);
  EXPECT_EQ(a.pressure, 760);
}

// At one temperature the bubble pressures are searched: ethanol/water at 70 C boils
// highest in pressure at its azeotrope (about 547 mm Hg, x1 0.89 to 0.91 in Kurihara et
// al.'s and the DECHEMA data), acetone/chloroform at 60 C lowest; benzene/toluene has none.
TEST(Azeotrope, AtOneTemperatureTheExtremeIsOfThePressure) {
  struct Case {
    const char* first;
    const char* second;
    const char* model;
    double celsius;
    size_t found;
    AzeotropeKind kind;
    double pressure, x1;
  };
  const Case cases[] = {
      {"Ethanol", "Water", "UNIFAC", 70, 1, AzeotropeKind::MaximumPressure, 547.2, 0.906},
      {"Acetone", "Chloroform", "NRTL", 60, 1, AzeotropeKind::MinimumPressure, 0, 0},
      {"Benzene", "Toluene", "UNIFAC", 70, 0, AzeotropeKind::MaximumPressure, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    Binary b(c.first, c.second, c.model);
    b.s.SysTemp = c.celsius + 273.15;
    BinVLEData table;
    ASSERT_EQ(CalcBinVLEAtTemperature(b.s, table).notComputed, 0);
    const AzeotropeSearch search = FindAzeotropes(table, BinaryBubblePressure(b.s), BinVLEConstant::Temperature);
    EXPECT_TRUE(search.failures.empty());
    ASSERT_EQ(search.found.size(), c.found);
    if (c.found == 0) continue;
    const Azeotrope& a = search.found[0];
    EXPECT_EQ(a.kind, c.kind);
    EXPECT_NEAR(a.temperature, c.celsius, 1e-9);
    // y1 = x1 there, and no point of the table lies beyond it in pressure.
    const BinaryBubblePoint at = BinaryBubblePressure(b.s)(a.x1Volume);
    EXPECT_NEAR(at.y1Mole - at.x1Mole, 0.0, 1e-9);
    EXPECT_EQ(at.pressure, a.pressure);
    const double side = c.kind == AzeotropeKind::MaximumPressure ? 1 : -1;
    for (int i = 1; i <= BinVLEData::kPoints; ++i)
      EXPECT_LE(side * (table(i, 1) - a.pressure), 1e-12 * a.pressure) << i;
    if (c.pressure > 0) {
      EXPECT_NEAR(a.pressure, c.pressure, 0.5);
      EXPECT_NEAR(a.x1Mole, c.x1, 0.005);
    }
  }
  // A table point comes back from the bubble pressure to the bit.
  Binary b("Ethanol", "Water", "NRTL");
  b.s.SysTemp = 343.15;
  BinVLEData table;
  CalcBinVLEAtTemperature(b.s, table);
  const BinaryBubblePoint p = BinaryBubblePressure(b.s)(table(57, 3));
  EXPECT_EQ(p.pressure, table(57, 1));
  EXPECT_EQ(p.y1Mole, table(57, 7));
}

TEST(Azeotrope, IdealAndZeotropicPairsHaveNone) {
  for (const char* model : {"Ideal", "UNIFAC", "NRTL"}) {
    Binary b("Benzene", "Toluene", model);
    const AzeotropeSearch search = b.Search();
    EXPECT_TRUE(search.found.empty()) << model;
    EXPECT_TRUE(search.failures.empty()) << model;
  }
  // A compound paired with itself: y1 = x1 up to rounding everywhere.
  Binary same("Ethanol", "Ethanol", "UNIFAC");
  EXPECT_TRUE(same.Search().found.empty());
  EXPECT_TRUE(same.Search().failures.empty());
}

// The NRTL azeotropes at 760 mm Hg of the bundled pairs: the CRC Handbook table (after
// Horsley), within what the published parameters reach, and the values the database's
// own check computed from the same tables (two and three decimals). x is the mole
// fraction of the first compound.
struct LiteratureAzeotrope {
  const char* first;
  const char* second;
  AzeotropeKind kind;
  double temperature, x1;            // literature
  double checkTemperature, checkX1;  // the database's check
  double tolerance = 1.0;            // degrees C against the literature
};

TEST(Azeotrope, NrtlPairsMatchTheLiterature) {
  using enum AzeotropeKind;
  const LiteratureAzeotrope cases[] = {
      {"Ethanol", "Water", MinimumBoiling, 78.2, 0.894, 78.04, 0.882},
      {"Acetone", "Chloroform", MaximumBoiling, 64.5, 1 - 0.661, 64.51, 0.338},
      {"Chloroform", "Acetone", MaximumBoiling, 64.5, 0.661, 64.51, 0.662},
      {"Ethanol", "Benzene", MinimumBoiling, 67.9, 0.448, 67.75, 0.446},
      {"Ethyl acetate", "Ethanol", MinimumBoiling, 71.8, 0.538, 71.82, 0.549},
      {"1-Propanol", "Water", MinimumBoiling, 87.7, 0.432, 87.54, 0.448},
      {"Methanol", "Benzene", MinimumBoiling, 57.5, 0.610, 58.11, 0.611},
      {"Methanol", "Chloroform", MinimumBoiling, 53.5, 0.347, 53.49, 0.344},
      {"Acetone", "Methanol", MinimumBoiling, 55.5, 0.802, 55.38, 0.79},
      {"Ethanol", "Cyclohexane", MinimumBoiling, 64.9, 0.445, 64.84, 0.453},
      {"Ethanol", "Toluene", MinimumBoiling, 76.7, 0.810, 76.6, 0.804},
      {"Methanol", "Toluene", MinimumBoiling, 63.7, 0.883, 63.59, 0.88},
      {"Methyl acetate", "Methanol", MinimumBoiling, 53.7, 0.653, 53.54, 0.662},
      // The published DECHEMA set misses this one by 1.7 C in either orientation.
      {"1,4-Dioxane", "Water", MinimumBoiling, 87.8, 0.482, 89.5, 0.497, 2.0},
  };
  for (const LiteratureAzeotrope& c : cases) {
    SCOPED_TRACE(std::string(c.first) + " / " + c.second);
    Binary b(c.first, c.second, "NRTL");
    const AzeotropeSearch search = b.Search();
    ASSERT_EQ(search.found.size(), 1u);
    EXPECT_NEAR(search.found[0].temperature, c.temperature, c.tolerance);
    EXPECT_NEAR(search.found[0].x1Mole, c.x1, 0.05);
    EXPECT_EQ(search.found[0].kind, c.kind);
    EXPECT_NEAR(search.found[0].temperature, c.checkTemperature, 0.006);
    EXPECT_NEAR(search.found[0].x1Mole, c.checkX1, 0.0006);
  }
}

// A made-up system with y1 - x1 = 0.05 sin(3 pi x1): zeros at 1/3 and 2/3, boiling
// lowest at the first and highest at the second.
TEST(Azeotrope, EverySignChangeGivesOneInCompositionOrder) {
  const auto excess = [](double x) { return 0.05 * std::sin(3 * std::numbers::pi * x); };
  BinVLEData table;
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    const double x = 0.005 * (i - 1);
    table(i, 3) = x;
    table(i, 4) = x;
    table(i, 7) = x + excess(x);
  }
  table(50, 7) = NAN;  // a point that did not converge is passed over
  const BinaryBubbleAt bubble = [&excess](double x) {
    BinaryBubblePoint p;
    p.converged = true;
    p.x1Mole = p.x1Volume = x;
    p.y1Mole = x + excess(x);
    p.temperature = 100 - x;
    return p;
  };
  const AzeotropeSearch search = FindAzeotropes(table, bubble, BinVLEConstant::Pressure);
  ASSERT_EQ(search.found.size(), 2u);
  EXPECT_NEAR(search.found[0].x1Mole, 1.0 / 3, 1e-12);
  EXPECT_EQ(search.found[0].kind, AzeotropeKind::MinimumBoiling);
  EXPECT_NEAR(search.found[1].x1Mole, 2.0 / 3, 1e-12);
  EXPECT_EQ(search.found[1].kind, AzeotropeKind::MaximumBoiling);
  EXPECT_NEAR(search.found[1].temperature, 100 - 2.0 / 3, 1e-12);
}

TEST(Azeotrope, AFailedBubblePointIsReportedNotGuessed) {
  BinVLEData table;
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    const double x = 0.005 * (i - 1);
    table(i, 3) = table(i, 4) = x;
    table(i, 7) = x + 0.1 * x * (0.5 - x);
  }
  const BinaryBubbleAt failing = [](double) {
    BinaryBubblePoint p;
    p.message = "Bubble point not found: no convergence within the pass limit";
    return p;
  };
  const AzeotropeSearch search = FindAzeotropes(table, failing, BinVLEConstant::Pressure);
  EXPECT_TRUE(search.found.empty());
  ASSERT_EQ(search.failures.size(), 1u);
  EXPECT_EQ(search.failures[0], "Bubble point not found: no convergence within the pass limit");
}

TEST(PreciseBinaryBubble, PureWaterBoilsAtItsAntoineRoot) {
  Binary b("Ethanol", "Water", "UNIFAC");
  const BinaryBubblePoint p = PreciseBinaryBubble(b.s)(0.0);
  ASSERT_TRUE(p.converged);
  const CmpdRecord& w = b.s.Cmpds[2];
  EXPECT_NEAR(p.temperature, w.AntB / (w.AntA - std::log10(760.0)) - w.AntC, 1e-9);
}

}  // namespace
}  // namespace morvath
