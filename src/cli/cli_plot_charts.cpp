#include <stdexcept>

#include "charts/offscreen_export.h"
#include "cli/cli_error.h"
#include "cli/cli_plot.h"

namespace morvath::cli {
namespace {

void ParseSize(const std::string& text, ExportSize& size) {
  const size_t x = text.find('x');
  try {
    if (x == std::string::npos) throw std::invalid_argument(text);
    size_t used = 0;
    size.width = std::stoi(text.substr(0, x), &used);
    if (used != x) throw std::invalid_argument(text);
    size.height = std::stoi(text.substr(x + 1), &used);
    if (used != text.size() - x - 1) throw std::invalid_argument(text);
  } catch (const std::exception&) {
    throw CliError(kExitUsage, "Expected --plot-size WIDTHxHEIGHT, got \"" + text + "\"");
  }
}

}  // namespace

void CheckPlotRequest(const PlotRequest& request) {
  if (!IsPlotFileName(request.path))
    throw CliError(kExitUsage, "--plot takes a file ending in .png, .svg or .pdf, not \"" + request.path + "\"");
  ExportSize size;
  ParseSize(request.size, size);
  if (size.width < kMinExportSide || size.height < kMinExportSide || size.width > kMaxExportSide ||
      size.height > kMaxExportSide)
    throw CliError(kExitUsage, "--plot-size takes " + std::to_string(kMinExportSide) + " to " +
                                   std::to_string(kMaxExportSide) + " pixels a side, not \"" + request.size + "\"");
}

std::optional<std::string> WritePlots(const PlotRequest& request, const std::vector<PlotData>& graphs, int columns) {
  CheckPlotRequest(request);
  ExportSize size;
  ParseSize(request.size, size);
  size.dpi = request.dpi;
  return ExportPlotsOffscreen(graphs, columns, request.path, size);
}

}  // namespace morvath::cli
