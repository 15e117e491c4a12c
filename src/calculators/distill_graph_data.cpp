/*
 * Turns the sampled rows of a run into plain x/y sets, with a matching legend, ready for drawing.
 * The graph number picks either the temperature column or one of the three fraction groups, and
 * each set pairs that column with the distilled volume. Legend and colours share the compound
 * numbers that the sets carry, so a line can be matched to its legend entry.
 */
#include "calculators/distill_graph_data.h"

#include <cmath>
#include <stdexcept>

#include "calculators/number_text.h"

namespace morvath {

Rgb DistillCmpdColour(int i) {
  if (i < 1 || i > kMaxCmpds) throw std::out_of_range("compound colours: 1 .. 6 only");
  return SeriesColour(i);
}

std::vector<DistillLegendLine> DistillLegend(const CmpdList& cmpds, int numCmpds) {
  std::vector<DistillLegendLine> lines;
  for (int i = 1; i <= numCmpds && i <= kMaxCmpds; ++i)
    lines.push_back({"Cmpd " + SignedNumber(i) + ": " + cmpds[i].Name, DistillCmpdColour(i)});
  return lines;
}

DistillGraph DistillGraphData(const DistillTable& runTable, int g) {
  static constexpr std::array<const char*, kDistillGraphs> kTitles{"Pot Temperature", "Pot Volume Fractions",
                                                                   "Differential Distillate VFrac",
                                                                   "Cumulative Distillate VFrac"};
  if (g < 0 || g >= kDistillGraphs) throw std::out_of_range("distillation graphs: 0 .. 3 only");
  const int n = runTable.NumCmpds();
  const int lastRow = runTable.LastRow();
  DistillGraph graph{kTitles[g], {}};
  auto addSet = [&](int cmpd, int col, int firstRow) {
    DistillGraphSet set{cmpd, {}, {}};
    // Skipping a non-finite value drops its x as well, so x and y stay the same length, though
    // sets of one graph may differ in length.
    for (int r = firstRow; r <= lastRow; ++r) {
      // A row whose bubble points were not found is not drawn.
      if (!std::isfinite(runTable(r, col))) continue;
      set.x.push_back(runTable(r, DistillTable::kDistVolCol));
      set.y.push_back(runTable(r, col));
    }
    graph.sets.push_back(std::move(set));
  };
  if (g == 0) {
    addSet(0, DistillTable::kPotTempCol, 1);
    return graph;
  }
  // Graphs 1 to 3 map onto the groups in enum order, so g = 2 gives DifDist.
  const auto group = static_cast<FracGroup>(g - 1);
  for (int k = 1; k <= n; ++k) addSet(k, runTable.FracCol(group, k), group == FracGroup::CumDist ? 2 : 1);
  return graph;
}

}  // namespace morvath
