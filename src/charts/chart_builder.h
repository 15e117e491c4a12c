#pragma once
// A PlotData drawn into a QChart: axes titled and fitted to the data with round ticks,
// a legend, lines, points and markers in their colours, and the x marks as vertical
// dashed lines.
#include <QChart>

#include "calculators/plot_data.h"

namespace morvath {

// No picture is wider than this many pixel columns, a print-quality export included:
// more points than that only slow the drawing down (the plot data itself stays whole).
inline constexpr int kMostPixelColumns = 8192;

// Replaces every series and axis of the chart. Points that are not finite are left out;
// a line keeps the points that show in pixelColumns columns across its x axis. The y
// axis has about yTicks ticks (see FitAxis).
void FillChart(QChart& chart, const PlotData& graph, int yTicks = 6, int pixelColumns = kMostPixelColumns);
// Fits the y axis of a chart that FillChart made to about yTicks ticks, the x marks
// with it.
void FitYAxis(QChart& chart, const PlotData& graph, int yTicks);

// The label format of an axis whose ticks are step apart ("%.0f", "%.2f", ...).
QString TickFormat(double step);

}  // namespace morvath
