#include "calculators/ternary_map.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/equilibrium/bubble_point.h"
#include "engine/units.h"
#include "prepared_mixture.h"

namespace morvath {
namespace {

using test::PreparedMixture;

double Gap(const std::array<double, 3>& a, const CmpdArray& b) {
  return std::max({std::abs(a[0] - b[1]), std::abs(a[1] - b[2]), std::abs(a[2] - b[3])});
}

// The distance of x from the nearest pure compound or azeotrope.
double FromSingular(const TernaryMap& map, const std::array<double, 3>& x) {
  double best = 1;
  for (const auto* points : {&map.singular.pure, &map.singular.azeotropes})
    for (const SingularPoint& p : *points) best = std::min(best, Gap(x, p.x));
  return best;
}

struct MapCase {
  const char* a;
  const char* b;
  const char* c;
  ActivityModel model;
  size_t boundaries;  // separatrices into the triangle
  bool twoLiquids;
};

class TernaryMapOf : public testing::TestWithParam<MapCase> {};

TEST_P(TernaryMapOf, CurvesRiseInTemperatureAndBoundariesJoinSingularPoints) {
  const MapCase c = GetParam();
  PreparedMixture m({c.a, c.b, c.c}, c.model);
  const TernaryMap map = ComputeTernaryMap(m.state, 760, 40);
  ASSERT_TRUE(map.singular.refusal.empty());
  EXPECT_TRUE(map.failures.empty());
  EXPECT_GE(map.curves.size(), 40u);
  for (const auto* curves : {&map.curves, &map.boundaries})
    for (const ResidueCurve& curve : *curves) {
      ASSERT_GE(curve.points.size(), 2u);
      for (size_t k = 0; k < curve.points.size(); ++k) {
        const MapPoint& p = curve.points[k];
        EXPECT_NEAR(p.x[0] + p.x[1] + p.x[2], 1.0, 1e-12);
        EXPECT_GE(std::min({p.x[0], p.x[1], p.x[2]}), 0.0);
        // Along a residue curve the still's temperature only rises (but for the few
        // one-liquid points near a plait point, a few hundredths of a kelvin apart).
        if (k > 0) {
          EXPECT_GE(p.temperature, curve.points[k - 1].temperature - (map.oneLiquidPoints > 0 ? 0.1 : 1e-6)) << k;
        }
      }
    }
  EXPECT_EQ(map.boundaries.size(), c.boundaries);
  // From a saddle (one end exactly) to a node (the other, within a step or two).
  for (const ResidueCurve& boundary : map.boundaries) {
    const double front = FromSingular(map, boundary.points.front().x);
    const double back = FromSingular(map, boundary.points.back().x);
    EXPECT_LT(std::min(front, back), 1e-9);
    EXPECT_LT(std::max(front, back), 0.02);
  }
  EXPECT_LE(map.oneLiquidPoints, 10);
  EXPECT_EQ(!map.tieLines.empty(), c.twoLiquids);
}

INSTANTIATE_TEST_SUITE_P(Mixtures, TernaryMapOf,
                         testing::Values(MapCase{"Ethanol", "Water", "Benzene", ActivityModel::Unifac, 3, true},
                                         MapCase{"Acetone", "Chloroform", "Methanol", ActivityModel::Nrtl, 4, false},
                                         MapCase{"Ethanol", "Water", "Benzene", ActivityModel::Ideal, 0, false}));

TEST(TernaryMap, IsothermsFollowTheBubbleTemperature) {
  PreparedMixture m({"Acetone", "Chloroform", "Methanol"}, ActivityModel::Nrtl);
  TernaryMap map = ComputeTernaryMap(m.state, 760, 10);
  AddIsotherms(m.state, 760, map);
  ASSERT_FALSE(map.isotherms.empty());
  EXPECT_GT(map.isothermStep, 0.0);
  for (const Isotherm& iso : map.isotherms) {
    ASSERT_GE(iso.points.size(), 2u);
    MixtureState s = m.state;
    double sum = 0;
    for (int i = 1; i <= 3; ++i) sum += s.LiqVolFrac[i] = iso.points[0][i - 1] * s.Cmpds[i].MolWt / s.Cmpds[i].Density;
    for (int i = 1; i <= 3; ++i) s.LiqVolFrac[i] /= sum;
    s.SysPress = 760;
    s.SysTemp = 298;
    BubbleOptions precise;
    precise.precise = true;
    ASSERT_TRUE(SolveBubbleTemp(s, precise).converged());
    // Linear between the nodes of a lattice of thirtieths.
    EXPECT_NEAR(s.SysTemp - kKelvinOffset, iso.temperature, 0.3);
  }
}

TEST(TernaryMap, TakesExactlyThreeCompounds) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  EXPECT_EQ(ComputeTernaryMap(m.state, 760).singular.refusal, "A ternary map takes exactly three compounds");
}

TEST(TernaryMap, PlotMarksEveryPointInsideTheTriangle) {
  PreparedMixture m({"Ethanol", "Water", "Benzene"}, ActivityModel::Unifac);
  const TernaryMap map = ComputeTernaryMap(m.state, 760, 10);
  const PlotData g = TernaryMapPlot(m.state, 760, map, false);
  int marks = 0;
  for (const PlotSeries& s : g.series) {
    if (s.style == PlotStyle::Marker) ++marks;
    for (size_t k = 0; k < s.x.size(); ++k) {
      EXPECT_GE(s.y[k], 0.0);
      EXPECT_LE(s.y[k], 0.5 * std::sqrt(3.0) + 1e-12);
    }
  }
  EXPECT_EQ(marks, 7);
  EXPECT_EQ(g.series.back().name, "Azeotrope 63.97 C, unstable node, het.");
}

}  // namespace
}  // namespace morvath
