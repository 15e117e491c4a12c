#include "charts/offscreen_export.h"

#include <QApplication>
#include <cstdio>
#include <memory>

#include "charts/chart_export.h"

namespace morvath {
namespace {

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

bool IsPlotFileName(const std::string& path) {
  ExportFormat format;
  return FormatOfPath(QString::fromStdString(path), format);
}

std::optional<std::string> ExportPlotsOffscreen(const std::vector<PlotData>& graphs, int columns,
                                                const std::string& path, const ExportSize& size) {
  std::unique_ptr<QApplication> app;
  const QtMessageHandler previous = qInstallMessageHandler(QuietNotes);
  if (QCoreApplication::instance() == nullptr) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "morvath-cli";
    static char* argv[] = {name, nullptr};
    app = std::make_unique<QApplication>(argc, argv);
  }
  const ExportOutcome outcome = ExportPlots(graphs, columns, QString::fromStdString(path), size);
  qInstallMessageHandler(previous);
  if (!outcome.written) return outcome.message.toStdString();
  return std::nullopt;
}

}  // namespace morvath
