#pragma once
// A graph written to a file as PNG (at a chosen size and resolution), SVG or PDF, by
// the file's extension. Needs a QApplication (the offscreen platform will do).
#include <QString>
#include <vector>

#include "calculators/plot_data.h"
#include "charts/export_size.h"

namespace morvath {

enum class ExportFormat { Png, Svg, Pdf };

struct ExportOutcome {
  bool written = false;
  QString message;  // why not, when not written
};

// By the extension (letter case ignored): .png, .svg or .pdf; false for any other.
bool FormatOfPath(const QString& path, ExportFormat& format);

ExportOutcome ExportPlot(const PlotData& graph, const QString& path, const ExportSize& size = {});
// Several graphs in one picture, in rows of `columns`.
ExportOutcome ExportPlots(const std::vector<PlotData>& graphs, int columns, const QString& path,
                          const ExportSize& size = {});

}  // namespace morvath
