#include <QApplication>
#include <cstdio>
#include <memory>

#include "calculators/charts/chart_export.h"
#include "cli/cli_error.h"
#include "cli/cli_plot.h"

namespace morvath::cli {
namespace {

// "1600x1200" has its x at 4: the width must use 4 characters and the height 9 - 4 - 1 = 4. The
// used counts refuse trailing text, such as "16a0x1200", where stoi stops after 2.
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
    // Also reached by the out_of_range that stoi throws for a number too large for int, so the
    // user sees one message for any text that cannot be parsed.
    throw CliError(kExitUsage, "Expected --plot-size WIDTHxHEIGHT, got \"" + text + "\"");
  }
}

// Qt's notes about the offscreen platform (no runtime folder, no display) are not the
// user's business, nor is its switch to a UTF-8 locale where the environment names none
// (cron, a minimal system); only its real warnings and errors reach standard error.
void QuietNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtDebugMsg || type == QtInfoMsg) return;
  if (message.startsWith("QStandardPaths:")) return;
  if (message.startsWith("Detected locale") && message.contains("has switched to")) return;
  std::fprintf(stderr, "%s\n", qPrintable(qFormatLogMessage(type, context, message)));
}

}  // namespace

void CheckPlotRequest(const PlotRequest& request) {
  ExportFormat format;
  if (!FormatOfPath(QString::fromStdString(request.path), format))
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
  const QString path = QString::fromStdString(request.path);
  ExportSize size;
  ParseSize(request.size, size);
  size.dpi = request.dpi;
  // Charts need an application object; without a display the offscreen platform does.
  std::unique_ptr<QApplication> app;
  // Installed before the application is created, so that notes from its start are filtered too;
  // the previous handler returns after the export.
  const QtMessageHandler previous = qInstallMessageHandler(QuietNotes);
  if (QCoreApplication::instance() == nullptr) {
    // A platform already chosen in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // QApplication keeps references to argc and argv, so they must live as long as it does; hence
    // static.
    static int argc = 1;
    static char name[] = "morvath-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  const ExportOutcome outcome = ExportPlots(graphs, columns, path, size);
  qInstallMessageHandler(previous);
  if (!outcome.written) return outcome.message.toStdString();
  return std::nullopt;
}

}  // namespace morvath::cli
