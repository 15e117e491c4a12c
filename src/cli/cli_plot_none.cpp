// morvath-cli built without Qt Widgets draws no graphs.
#include "cli/cli_error.h"
#include "cli/cli_plot.h"

namespace morvath::cli {

void CheckPlotRequest(const PlotRequest&) {
  throw CliError(kExitUsage, "This morvath-cli was built without graphs (--plot)");
}

std::optional<std::string> WritePlots(const PlotRequest&, const std::vector<PlotData>&, int) {
  return "This morvath-cli was built without graphs (--plot)";
}

}  // namespace morvath::cli
