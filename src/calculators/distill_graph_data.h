#pragma once
// What the four distillation graphs plot, from the sampled rows of a run: against the
// total distilled volume, the pot temperature (graph 0), the pot (1), differential-
// distillate (2) and cumulative-distillate (3) volume fractions of each compound.
#include <array>
#include <string>
#include <vector>

#include "calculators/distill_table.h"
#include "calculators/plot_data.h"
#include "engine/cmpd_record.h"

namespace morvath {

inline constexpr const char* kDistillGraphCaption = "Graph Morvath";
inline constexpr int kDistillGraphs = 4;

// One data set: compound k's line (its legend colour), or the temperature line (k 0).
struct DistillGraphSet {
  int cmpd = 0;
  std::vector<double> x;
  std::vector<double> y;
};

struct DistillGraph {
  std::string title;  // the caption above the graph
  std::vector<DistillGraphSet> sets;
};

struct DistillLegendLine {
  std::string text;  // "Cmpd " + the number with its sign blank + ": " + name
  Rgb colour;
};

// Compound i's colour, i = 1 .. 6: SeriesColour(i).
Rgb DistillCmpdColour(int i);

// Legend lines of compounds 1 .. numCmpds.
std::vector<DistillLegendLine> DistillLegend(const CmpdList& cmpds, int numCmpds);

// Graph g (0 .. 3) from rows 1 .. R of the run table (row 0 is never read). The
// cumulative graph leaves out row 1, where nothing has been distilled yet.
DistillGraph DistillGraphData(const DistillTable& runTable, int g);

}  // namespace morvath
