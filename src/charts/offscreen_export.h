#pragma once
// Graphs written to a file without a display, for callers without Qt (morvath-cli).
#include <optional>
#include <string>
#include <vector>

#include "calculators/plot_data.h"
#include "charts/export_size.h"

namespace morvath {

// A name ending in .png, .svg or .pdf (letter case ignored).
bool IsPlotFileName(const std::string& path);

// The graphs side by side in rows of `columns`, one picture; the message when the file
// could not be written, else nothing. Makes the application object charts need where
// there is none, on the offscreen platform unless another is named.
std::optional<std::string> ExportPlotsOffscreen(const std::vector<PlotData>& graphs, int columns,
                                                const std::string& path, const ExportSize& size);

}  // namespace morvath
