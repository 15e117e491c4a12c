/*
 * Checks how the sampled rows of a distillation run become curves. DistillGraphData takes a run
 * table and a graph number from 0 to 3 and returns a title and point sets, with the distilled
 * volume as x. Graph 0 has a single temperature set, the others one set per compound. The tables
 * come from real shots, except for one filled by hand to plant missing values; the legend and its
 * colours are checked without a run.
 */
#include "calculators/distill_graph_data.h"

#include <gtest/gtest.h>

#include <cmath>

#include "calculators/distill_calculator.h"
#include "calculators/distill_test_state.h"

namespace morvath {
namespace {

using test::PreparedMixture;
using test::TypeShot;

TEST(DistillGraphData, TwoShotsInOrder) {
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Unifac);
  DistillCalculator calc(m.state);
  calc.SetText(DistillField::CaptureStepVolume, 0, "2");
  TypeShot(calc, 0, {"5", "5"}, "4");
  ASSERT_TRUE(calc.Shot(0).ran);
  TypeShot(calc, 1, {"1", "2"}, "3");
  ASSERT_TRUE(calc.Shot(1).ran);
  const DistillTable& run = calc.RunTable();
  const int R = run.LastRow();
  ASSERT_EQ(R, 4 + 3);  // 10, 8, 6, 4 litres; then 7, 5, 3

  const DistillGraph temperature = DistillGraphData(run, 0);
  EXPECT_EQ(temperature.title, "Pot Temperature");
  ASSERT_EQ(temperature.sets.size(), 1u);
  ASSERT_EQ(temperature.sets[0].x.size(), static_cast<size_t>(R));
  for (int r = 1; r <= R; ++r) {
    EXPECT_EQ(temperature.sets[0].x[r - 1], run(r, DistillTable::kDistVolCol));
    EXPECT_EQ(temperature.sets[0].y[r - 1], run(r, DistillTable::kPotTempCol));
  }
  // firstCol is the table column of compound 1 in its group, firstRow the first row drawn.
  // Cumulative fractions start at row 2, as nothing is distilled yet in row 1: with R = 7 that
  // graph has 6 points, and table row 2 becomes x[0].
  struct Case {
    int g;
    const char* title;
    int firstCol;
    int firstRow;
  };
  for (const Case c : {Case{1, "Pot Volume Fractions", 1, 1}, Case{2, "Differential Distillate VFrac", 3, 1},
                       Case{3, "Cumulative Distillate VFrac", 5, 2}}) {
    const DistillGraph graph = DistillGraphData(run, c.g);
    EXPECT_EQ(graph.title, c.title);
    ASSERT_EQ(graph.sets.size(), 2u);
    for (int k = 1; k <= 2; ++k) {
      const DistillGraphSet& set = graph.sets[k - 1];
      EXPECT_EQ(set.cmpd, k);
      ASSERT_EQ(set.x.size(), static_cast<size_t>(R - c.firstRow + 1)) << c.g;
      for (int r = c.firstRow; r <= R; ++r) {
        EXPECT_EQ(set.x[r - c.firstRow], run(r, DistillTable::kDistVolCol));
        EXPECT_EQ(set.y[r - c.firstRow], run(r, c.firstCol + k - 1));
      }
    }
  }
  // The second shot starts where the first one stopped distilling.
  EXPECT_EQ(run(5, DistillTable::kDistVolCol), 6);
  EXPECT_DOUBLE_EQ(run(5, 0), 7);
}

TEST(DistillGraphData, RunOfTheFirstAndTheLastRow) {
  // 10 down to 8 in 1-litre steps with a capture step of 5: the first row, and the
  // last as the end of the shot.
  PreparedMixture m({"Ethanol", "Water"}, ActivityModel::Ideal);
  DistillCalculator calc(m.state);
  TypeShot(calc, 0, {"5", "5"}, "8");
  ASSERT_TRUE(calc.Shot(0).ran);
  ASSERT_EQ(calc.RunTable().LastRow(), 2);
  EXPECT_EQ(calc.RunTable()(2, DistillTable::kPotVolCol), 8);
  EXPECT_FALSE(calc.GraphCheck());
  for (int g = 0; g < 3; ++g)
    for (const DistillGraphSet& set : DistillGraphData(calc.RunTable(), g).sets) EXPECT_EQ(set.x.size(), 2u) << g;
  // The cumulative graph skips the starting row, which leaves just the end of the shot.
  for (const DistillGraphSet& set : DistillGraphData(calc.RunTable(), 3).sets) EXPECT_EQ(set.x.size(), 1u);
}

TEST(DistillGraphData, RowsWithoutTheirBubblePointsAreNotDrawn) {
  DistillTable run(0, 4, 1);
  for (int r = 1; r <= 3; ++r) {
    // The distilled volume equals the row number, so an x value tells which row a point came from.
    run(r, DistillTable::kDistVolCol) = r;
    run(r, DistillTable::kPotTempCol) = 80 + r;
    for (int c = 1; c <= 3; ++c) run(r, c) = 1;
  }
  // The distilled volume of row 2 stays finite, so the row has to be dropped because of its y
  // values.
  run(2, DistillTable::kPotTempCol) = std::nan("");
  for (int c = 1; c <= 3; ++c) run(2, c) = std::nan("");
  for (int g = 0; g < 4; ++g)
    for (const DistillGraphSet& set : DistillGraphData(run, g).sets) {
      // Ending at 3 shows that the gap drops row 2 alone and does not cut the curve short. The
      // cumulative graph loses row 1 as well, which leaves one point.
      EXPECT_EQ(set.x.back(), 3) << g;
      EXPECT_EQ(set.x.size(), g == 3 ? 1u : 2u) << g;
    }
}

TEST(DistillGraphData, LegendOfThreeCompounds) {
  PreparedMixture m({"Ethanol", "Water", "Acetone"}, ActivityModel::Ideal);
  const std::vector<DistillLegendLine> legend = DistillLegend(m.state.Cmpds, 3);
  ASSERT_EQ(legend.size(), 3u);
  EXPECT_EQ(legend[0].text, "Cmpd  1: Ethanol");
  EXPECT_EQ(legend[2].text, "Cmpd  3: Acetone");
  EXPECT_EQ(legend[0].colour, (Rgb{0, 0, 255}));
  EXPECT_EQ(legend[1].colour, (Rgb{0, 255, 0}));
  EXPECT_EQ(legend[2].colour, (Rgb{0, 150, 170}));  // cyan and yellow darkened to read on white
  // The argument is a compound number counted from 1, whereas legend[2] above is compound 3.
  EXPECT_EQ(DistillCmpdColour(4), (Rgb{255, 0, 0}));
  EXPECT_EQ(DistillCmpdColour(5), (Rgb{255, 0, 255}));
  EXPECT_EQ(DistillCmpdColour(6), (Rgb{190, 150, 0}));
}

}  // namespace
}  // namespace morvath
