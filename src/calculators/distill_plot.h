#pragma once
// The four distillation graphs as plain data, drawn from every integration step of the
// run, with the end of each shot marked and the stretches of two liquids in the pot shaded.
#include <array>
#include <string>
#include <vector>

#include "calculators/distill_graph_data.h"
#include "calculators/distill_integration.h"
#include "calculators/distill_table.h"
#include "calculators/plot_data.h"
#include "engine/cmpd_record.h"

namespace morvath {

struct DistillPlotInput {
  const DistillTable* steps = nullptr;  // rows from 0, columns as the run table's
  std::vector<double> shotEnds;         // distilled volume at the end of each shot
  const CmpdList* cmpds = nullptr;
  double pressure = 0;  // mm Hg
  std::string model;
  std::vector<TwoLiquidSpan> twoLiquids;  // where the pot is two liquid phases
};

inline constexpr const char* kTwoLiquidSpanName = "Two liquid phases";

// Graph g as DistillGraphData numbers them: 0 pot temperature, 1 pot, 2 differential
// and 3 cumulative distillate; the cumulative graph leaves out the start of the run,
// where nothing has been distilled.
PlotData DistillPlot(const DistillPlotInput& input, int g);

// The four in the order the graph window shows them: the fractions, then the temperature.
std::array<PlotData, kDistillGraphs> DistillPlots(const DistillPlotInput& input);

}  // namespace morvath
