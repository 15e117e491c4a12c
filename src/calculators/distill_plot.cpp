#include "calculators/distill_plot.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace morvath {
namespace {

std::string Conditions(const DistillPlotInput& in) { return in.model + ", " + TitleNumber(in.pressure) + " mm Hg"; }

}  // namespace

PlotData DistillPlot(const DistillPlotInput& in, int g) {
  static const char* const kTitles[kDistillGraphs] = {"Pot temperature", "Pot liquid", "Differential distillate",
                                                      "Cumulative distillate"};
  if (g < 0 || g >= kDistillGraphs) throw std::out_of_range("distillation graphs: 0 .. 3 only");
  PlotData graph;
  graph.title = std::string(kTitles[g]) + ", " + Conditions(in);
  graph.xTitle = "Distilled volume (L)";
  graph.yTitle = g == 0 ? "Temperature (°C)" : "Volume fraction";
  graph.xMarks = in.shotEnds;
  if (in.steps == nullptr || in.steps->RowCount() == 0) return graph;
  const DistillTable& t = *in.steps;
  // A stretch still open at the last row is shaded up to it.
  const double lastDistilled = t(t.LastRow(), DistillTable::kDistVolCol);
  for (const TwoLiquidSpan& span : in.twoLiquids)
    graph.xSpans.push_back({span.from, span.Ends() ? span.to : lastDistilled});
  if (!graph.xSpans.empty()) graph.xSpanName = kTwoLiquidSpanName;
  const int n = t.NumCmpds();
  // One pass over the rows for all the graph's lines: the table is held row by row.
  const auto addSeries = [&](const std::vector<std::pair<std::string, Rgb>>& lines, int firstCol) {
    const std::size_t first = graph.series.size();
    for (const auto& [name, colour] : lines) {
      PlotSeries& s = graph.series.emplace_back(PlotSeries{name, colour, PlotStyle::Line, {}, {}});
      s.x.reserve(static_cast<std::size_t>(t.RowCount()));
      s.y.reserve(static_cast<std::size_t>(t.RowCount()));
    }
    for (int r = t.FirstRow(); r <= t.LastRow(); ++r) {
      const double distilled = t(r, DistillTable::kDistVolCol);
      // Before anything is distilled the cumulative fractions are all zero.
      if (g == 3 && !(distilled > 0.0)) continue;
      for (std::size_t k = 0; k < lines.size(); ++k) {
        PlotSeries& s = graph.series[first + k];
        s.x.push_back(distilled);
        s.y.push_back(t(r, firstCol + static_cast<int>(k)));
      }
    }
  };
  if (g == 0) {
    addSeries({{"Pot temperature", {0, 0, 0}}}, DistillTable::kPotTempCol);
    return graph;
  }
  std::vector<std::pair<std::string, Rgb>> lines;
  for (int k = 1; k <= n && k <= kMaxCmpds; ++k)
    lines.emplace_back(in.cmpds != nullptr ? (*in.cmpds)[k].Name : "Cmpd " + std::to_string(k), DistillCmpdColour(k));
  addSeries(lines, t.FracCol(static_cast<FracGroup>(g - 1), 1));
  return graph;
}

std::array<PlotData, kDistillGraphs> DistillPlots(const DistillPlotInput& in) {
  // The position in this array is not the graph number: element 0 is graph 1, and the temperature
  // comes last.
  return {DistillPlot(in, 1), DistillPlot(in, 2), DistillPlot(in, 3), DistillPlot(in, 0)};
}

}  // namespace morvath
