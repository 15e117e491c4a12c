#pragma once
// A graph as plain data: titles with units, data sets with their colours and looks,
// and marks along the x axis. The Qt chart code draws it in a window or into a file.
#include <string>
#include <vector>

namespace morvath {

struct Rgb {
  int red = 0, green = 0, blue = 0;
  bool operator==(const Rgb&) const = default;
};

// Colour n = 1 .. 6 of the program's series order: blue, green, cyan, red, magenta,
// yellow, with cyan and yellow darkened to read on white.
Rgb SeriesColour(int n);

// A condition as a graph title shows it: at most three decimals, no trailing point
// ("760", "70.5").
std::string TitleNumber(double value);

// HeavyLine: a line drawn wider, for what divides a graph (a distillation boundary).
enum class PlotStyle { Line, DashedLine, Points, Marker, HeavyLine };

struct PlotSeries {
  std::string name;  // the legend's text
  Rgb colour;
  PlotStyle style = PlotStyle::Line;
  std::vector<double> x;
  std::vector<double> y;
};

// A stretch of the x axis shaded over the graph's height.
struct PlotSpan {
  double from = 0;
  double to = 0;
};

struct PlotData {
  std::string title;
  std::string xTitle;
  std::string yTitle;
  std::vector<PlotSeries> series;
  std::vector<double> xMarks;    // vertical lines, e.g. where a shot ends
  std::vector<PlotSpan> xSpans;  // e.g. where the pot is two liquids
  std::string xSpanName;         // the legend's text of the spans
};

// An axis from low to high in whole steps of 1, 2 or 5 times a power of ten, about
// `ticks` of them, covering [dataLow, dataHigh]; a single value gets a span around it.
struct NiceAxis {
  double low = 0, high = 1, step = 0.2;
  int Ticks() const;  // the number of tick marks, both ends included
};
NiceAxis FitAxis(double dataLow, double dataHigh, int ticks = 6);

// The smallest and largest finite x (or y) of every series; nothing finite: 0 .. 1.
void DataExtent(const PlotData& graph, bool xAxis, double& low, double& high);

// The series as tab-separated text: a heading line naming each series' x and y
// column by the axis titles, then one line per point (empty where a series is shorter).
std::string PlotDataText(const PlotData& graph);

}  // namespace morvath
