#pragma once
// Graphs of a calculation written to a file offscreen (--plot).
#include <optional>
#include <string>
#include <vector>

#include "calculators/plot_data.h"

namespace morvath::cli {

struct PlotRequest {
  std::string path;                // .png, .svg or .pdf
  std::string size = "1600x1200";  // WIDTHxHEIGHT pixels of the PNG (its proportions for SVG and PDF)
  int dpi = 200;
};

// Throws CliError (usage) for a size or an extension that cannot be drawn; checked
// before the calculation runs.
void CheckPlotRequest(const PlotRequest& request);

// The graphs side by side in rows of `columns`, one picture. The message when the file
// could not be written, else nothing.
std::optional<std::string> WritePlots(const PlotRequest& request, const std::vector<PlotData>& graphs, int columns = 1);

}  // namespace morvath::cli
