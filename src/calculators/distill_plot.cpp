#include "calculators/distill_plot.h"

#include <stdexcept>

#include "calculators/number_text.h"

namespace morvath {
namespace {

constexpr int kTempCol = -2;
constexpr int kDistVolCol = -1;

std::string Conditions(const DistillPlotInput& in) {
  std::string p = FormatNumber(in.pressure, "####0.###");
  if (!p.empty() && p.back() == '.') p.pop_back();
  return in.model + ", " + p + " mm Hg";
}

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
  const int n = t.NumCmpds();
  const auto addSeries = [&](const std::string& name, Rgb colour, int col) {
    PlotSeries s{name, colour, PlotStyle::Line, {}, {}};
    for (int r = t.FirstRow(); r <= t.LastRow(); ++r) {
      // Before anything is distilled the cumulative fractions are all zero.
      if (g == 3 && !(t(r, kDistVolCol) > 0.0)) continue;
      s.x.push_back(t(r, kDistVolCol));
      s.y.push_back(t(r, col));
    }
    graph.series.push_back(std::move(s));
  };
  if (g == 0) {
    addSeries("Pot temperature", {0, 0, 0}, kTempCol);
    return graph;
  }
  for (int k = 1; k <= n && k <= kMaxCmpds; ++k) {
    const std::string name = in.cmpds != nullptr ? (*in.cmpds)[k].Name : "Cmpd " + std::to_string(k);
    addSeries(name, DistillCmpdColour(k), (g - 1) * n + k);
  }
  return graph;
}

std::array<PlotData, kDistillGraphs> DistillPlots(const DistillPlotInput& in) {
  return {DistillPlot(in, 1), DistillPlot(in, 2), DistillPlot(in, 3), DistillPlot(in, 0)};
}

}  // namespace morvath
