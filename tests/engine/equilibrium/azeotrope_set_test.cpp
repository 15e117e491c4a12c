#include "engine/equilibrium/azeotrope_set.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/equilibrium/azeotrope.h"
#include "engine/equilibrium/binary_bubble.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/units.h"
#include "model_mixture.h"

namespace morvath {
namespace {

using testdata::ModelMixture;

// Every point's liquid, solved afresh by the bubble-point solver, boils at its
// temperature into a vapour of its own composition.
void ExpectVapourIsLiquid(const ModelMixture& m, const AzeotropeSet& set) {
  for (const SingularPoint& p : set.azeotropes) {
    MixtureState s = m.s;
    s.LiqVolFrac = p.xVolume;
    s.SysTemp = 298;
    BubbleOptions o;
    o.precise = true;
    ASSERT_TRUE(SolveBubbleTemp(s, o).converged());
    EXPECT_NEAR(s.SysTemp - kKelvinOffset, p.temperature, 1e-6);
    for (int i = 1; i <= s.NumCmpds; ++i) EXPECT_NEAR(s.VapMolFrac[i], p.x[i], kAzeotropeTolerance) << i;
    EXPECT_LE(p.deviation, kAzeotropeTolerance);
  }
}

struct BinaryCase {
  const char* a;
  const char* b;
  const char* model;
};

class EveryAzeotropeOfABinary : public testing::TestWithParam<BinaryCase> {};

// The same azeotropes as the binary table's search, to its precision.
TEST_P(EveryAzeotropeOfABinary, EqualsTheBinaryTablesSearch) {
  const BinaryCase c = GetParam();
  ModelMixture m({c.a, c.b}, c.model);
  MixtureState tableState = m.s;
  BinVLEData table;
  ASSERT_EQ(CalcBinVLE(tableState, table).notConverged, 0);
  const AzeotropeSearch binary = FindAzeotropes(table, PreciseBinaryBubble(m.s), BinVLEConstant::Pressure);
  ASSERT_TRUE(binary.failures.empty());
  const AzeotropeSet set = FindEveryAzeotrope(m.s, 760);
  EXPECT_TRUE(set.failures.empty());
  ASSERT_EQ(set.azeotropes.size(), binary.found.size());
  std::vector<Azeotrope> byTemperature = binary.found;
  std::sort(byTemperature.begin(), byTemperature.end(),
            [](const Azeotrope& l, const Azeotrope& r) { return l.temperature < r.temperature; });
  for (size_t k = 0; k < byTemperature.size(); ++k) {
    const SingularPoint& p = set.azeotropes[k];
    const Azeotrope& a = byTemperature[k];
    EXPECT_NEAR(p.x[1], a.x1Mole, 1e-7);
    EXPECT_NEAR(p.xVolume[1], a.x1Volume, 1e-7);
    EXPECT_NEAR(p.temperature, a.temperature, 1e-6);
    EXPECT_EQ(p.heterogeneous, a.heterogeneous);
    // On the edge of a binary a minimum-boiling azeotrope is where the residue curves
    // start, a maximum-boiling one where they end.
    const bool minimum = a.heterogeneous || a.kind == AzeotropeKind::MinimumBoiling;
    EXPECT_EQ(p.kind, minimum ? SingularKind::UnstableNode : SingularKind::StableNode);
  }
  ExpectVapourIsLiquid(m, set);
}

INSTANTIATE_TEST_SUITE_P(
    Pairs, EveryAzeotropeOfABinary,
    testing::Values(BinaryCase{"Ethanol", "Water", "UNIFAC"}, BinaryCase{"Ethanol", "Water", "NRTL"},
                    BinaryCase{"Acetone", "Chloroform", "UNIFAC"}, BinaryCase{"Acetone", "Chloroform", "NRTL"},
                    BinaryCase{"Chloroform", "Methanol", "UNIFAC"}, BinaryCase{"Acetone", "Methanol", "NRTL"},
                    BinaryCase{"Acetone", "Water", "UNIFAC"}, BinaryCase{"Water", "Benzene", "UNIFAC"},
                    BinaryCase{"Toluene", "Water", "UNIFAC"}, BinaryCase{"Ethyl acetate", "Water", "NRTL"},
                    BinaryCase{"Benzene", "Toluene", "UNIFAC"}));

struct TernaryCase {
  const char* a;
  const char* b;
  const char* c;
  const char* model;
  int ternaries;  // azeotropes of all three
  SingularKind kind;
  bool heterogeneous;
  double measured;  // C, at 760 mm Hg
  double within;    // K
};

class EveryAzeotropeOfATernary : public testing::TestWithParam<TernaryCase> {};

TEST_P(EveryAzeotropeOfATernary, HoldsTheTopologicalRuleAndTheMeasuredAzeotrope) {
  const TernaryCase c = GetParam();
  ModelMixture m({c.a, c.b, c.c}, c.model);
  const AzeotropeSet set = FindEveryAzeotrope(m.s, 760);
  EXPECT_TRUE(set.failures.empty());
  EXPECT_EQ(ZharovSerafimovSum(set), 2);
  std::vector<SingularPoint> ternary;
  for (const SingularPoint& p : set.azeotropes)
    if (p.count == 3) ternary.push_back(p);
  ASSERT_EQ(static_cast<int>(ternary.size()), c.ternaries);
  if (c.ternaries == 1) {
    EXPECT_EQ(ternary[0].kind, c.kind);
    EXPECT_EQ(ternary[0].heterogeneous, c.heterogeneous);
    if (c.within > 0) {
      EXPECT_NEAR(ternary[0].temperature, c.measured, c.within);
    }
  }
  ExpectVapourIsLiquid(m, set);
}

// Measured: acetone/chloroform/methanol 57.5 C, ethanol/water/benzene 64.9 C
// (Horsley, Azeotropic Data III, Adv. Chem. Ser. 116, 1973).
INSTANTIATE_TEST_SUITE_P(
    Mixtures, EveryAzeotropeOfATernary,
    testing::Values(
        TernaryCase{"Acetone", "Chloroform", "Methanol", "UNIFAC", 1, SingularKind::Saddle, false, 57.5, 1.0},
        TernaryCase{"Acetone", "Chloroform", "Methanol", "NRTL", 1, SingularKind::Saddle, false, 57.5, 1.0},
        TernaryCase{"Ethanol", "Water", "Benzene", "UNIFAC", 1, SingularKind::UnstableNode, true, 64.9, 1.0},
        // A ternary heterogeneous azeotrope boils lowest: every residue curve starts there.
        TernaryCase{"Ethanol", "Water", "Toluene", "UNIFAC", 1, SingularKind::UnstableNode, true, 0, 0},
        TernaryCase{"Ethanol", "Water", "Cyclohexane", "UNIFAC", 1, SingularKind::UnstableNode, true, 0, 0},
        TernaryCase{"Ethyl acetate", "Ethanol", "Water", "NRTL", 1, SingularKind::UnstableNode, false, 0, 0},
        TernaryCase{"Acetone", "Methanol", "n-Hexane", "UNIFAC", 1, SingularKind::UnstableNode, false, 0, 0},
        TernaryCase{"Acetone", "Methanol", "n-Hexane", "NRTL", 1, SingularKind::Saddle, false, 0, 0},
        TernaryCase{"Methanol", "Acetone", "Water", "UNIFAC", 0, SingularKind::Saddle, false, 0, 0},
        TernaryCase{"Acetone", "Chloroform", "Benzene", "NRTL", 0, SingularKind::Saddle, false, 0, 0},
        TernaryCase{"Ethanol", "Water", "Benzene", "Ideal", 0, SingularKind::Saddle, false, 0, 0},
        TernaryCase{"Acetone", "Chloroform", "Methanol", "Ideal", 0, SingularKind::Saddle, false, 0, 0},
        TernaryCase{"Benzene", "Toluene", "n-Hexane", "UNIFAC", 0, SingularKind::Saddle, false, 0, 0}));

TEST(EveryAzeotrope, IdealLiquidsHaveNone) {
  ModelMixture m({"Ethanol", "Water", "Benzene", "Toluene", "Acetone", "Methanol"}, "Ideal");
  const AzeotropeSet set = FindEveryAzeotrope(m.s, 760);
  EXPECT_TRUE(set.refusal.empty());
  EXPECT_TRUE(set.failures.empty());
  EXPECT_TRUE(set.azeotropes.empty());
  ASSERT_EQ(set.pure.size(), 6u);
  // The lightest compound is where every residue curve starts, the heaviest where each ends.
  EXPECT_EQ(set.pure[4].kind, SingularKind::UnstableNode);  // acetone
  EXPECT_EQ(set.pure[3].kind, SingularKind::StableNode);    // toluene
}

TEST(EveryAzeotrope, SixCompoundsAreSearchedToTheEndAndTheSameEachTime) {
  ModelMixture m({"Ethanol", "Water", "Benzene", "Toluene", "Acetone", "Methanol"}, "UNIFAC");
  const AzeotropeSet first = FindEveryAzeotrope(m.s, 760);
  EXPECT_TRUE(first.failures.empty());
  ExpectVapourIsLiquid(m, first);
  const AzeotropeSet second = FindEveryAzeotrope(m.s, 760);
  ASSERT_EQ(first.azeotropes.size(), second.azeotropes.size());
  for (size_t k = 0; k < first.azeotropes.size(); ++k) {
    EXPECT_EQ(first.azeotropes[k].x, second.azeotropes[k].x);
    EXPECT_EQ(first.azeotropes[k].temperature, second.azeotropes[k].temperature);
  }
}

// The search of a mixture finds in each of its subsets what the subset's own search
// finds (only the kinds differ: they are of the larger composition space).
TEST(EveryAzeotrope, ASubsetHasTheSameAzeotropesInTheMixtureAsAlone) {
  ModelMixture whole({"Ethanol", "Water", "Benzene", "Toluene"}, "UNIFAC");
  const AzeotropeSet all = FindEveryAzeotrope(whole.s, 760);
  EXPECT_TRUE(all.failures.empty());
  size_t inTriples = 0;
  for (const std::vector<std::string>& names : std::vector<std::vector<std::string>>{{"Ethanol", "Water", "Benzene"},
                                                                                     {"Ethanol", "Water", "Toluene"},
                                                                                     {"Water", "Benzene", "Toluene"}}) {
    ModelMixture part({names[0], names[1], names[2]}, "UNIFAC");
    const AzeotropeSet alone = FindEveryAzeotrope(part.s, 760);
    for (const SingularPoint& p : alone.azeotropes) {
      if (p.count != 3) continue;
      ++inTriples;
      bool found = false;
      for (const SingularPoint& q : all.azeotropes) {
        if (q.count != 3 || std::abs(q.temperature - p.temperature) > 1e-6) continue;
        bool same = true;
        for (int i = 1; i <= 3; ++i)
          for (int w = 1; w <= 4; ++w)
            if (whole.s.Cmpds[w].Name == names[static_cast<size_t>(i - 1)])
              same = same && std::abs(q.x[w] - p.x[i]) < 1e-7;
        found = found || same;
      }
      EXPECT_TRUE(found) << names[0] << "/" << names[1] << "/" << names[2] << " " << p.temperature;
    }
  }
  size_t triplesOfAll = 0;
  for (const SingularPoint& q : all.azeotropes) triplesOfAll += q.count == 3 ? 1 : 0;
  EXPECT_EQ(triplesOfAll, inTriples);
}

TEST(EveryAzeotrope, RefusesWhatItCannotSearch) {
  ModelMixture one({"Ethanol"}, "UNIFAC");
  EXPECT_EQ(FindEveryAzeotrope(one.s, 760).refusal, "Give 2 to 6 compounds");
  ModelMixture twice({"Ethanol", "Ethanol"}, "UNIFAC");
  EXPECT_EQ(FindEveryAzeotrope(twice.s, 760).refusal,
            "Ethanol is given twice: a compound with itself has y = x everywhere");
  ModelMixture pair({"Ethanol", "Water"}, "UNIFAC");
  EXPECT_EQ(FindEveryAzeotrope(pair.s, 0).refusal, "The pressure is not a positive number");
  EXPECT_EQ(FindEveryAzeotrope(pair.s, std::nan("")).refusal, "The pressure is not a positive number");
}

}  // namespace
}  // namespace morvath
