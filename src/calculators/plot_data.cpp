/*
 * Prepares graph data for drawing and export without drawing anything itself. DataExtent finds the
 * finite range of a graph's values, a range of the kind FitAxis widens to round tick steps, and
 * PlotDataText writes the same series as a table. Values that are not finite are left out of the
 * range and become empty cells in the table.
 */
#include "calculators/plot_data.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "calculators/number_text.h"

namespace morvath {

Rgb SeriesColour(int n) {
  static constexpr std::array<Rgb, 6> kColours{
      {{0, 0, 255}, {0, 255, 0}, {0, 150, 170}, {255, 0, 0}, {255, 0, 255}, {190, 150, 0}}};
  if (n < 1 || n > 6) throw std::out_of_range("series colours: 1 .. 6 only");
  return kColours[n - 1];
}

std::string TitleNumber(double value) {
  std::string text = FormatNumber(value, "####0.###");
  // The pattern prints its point even without decimals, so 760 arrives as "760." and loses the
  // point here.
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

// The quotient of two rounded doubles may fall just short of a whole number, so it is rounded and
// not truncated.
int NiceAxis::Ticks() const { return static_cast<int>(std::lround((high - low) / step)) + 1; }

NiceAxis FitAxis(double dataLow, double dataHigh, int ticks) {
  if (!std::isfinite(dataLow) || !std::isfinite(dataHigh)) return {};
  if (dataHigh < dataLow) std::swap(dataLow, dataHigh);
  if (dataHigh == dataLow) {
    // Equal ends would make the step zero. The pad is 5 % of the value on each side, so 100
    // becomes 95 to 105, or 1 when the value is 0.
    const double pad = dataLow == 0 ? 1.0 : std::abs(dataLow) * 0.05;
    dataLow -= pad;
    dataHigh += pad;
  }
  // At least three ticks also keeps the divisor below from being zero.
  ticks = std::max(ticks, 3);
  // For 0 to 100 and 6 ticks, rough is 20 and power 10, so steps from 1 to 500 are tried.
  const double rough = (dataHigh - dataLow) / (ticks - 1);
  const double power = std::pow(10.0, std::floor(std::log10(rough)));
  // Of the round steps near the rough one, the one that wastes the least of the axis,
  // with a tick count near the one asked for; never more than ticks + 3 ticks.
  NiceAxis best;
  double bestSpan = INFINITY;
  int bestMiss = 0;
  for (const double scale : {power / 10, power, power * 10})
    for (const double m : {1.0, 2.0, 5.0}) {
      const double step = m * scale;
      NiceAxis axis;
      axis.step = step;
      // A little slack so that data lying on a tick (0, 1, 100) does not push the axis on.
      axis.low = std::floor(dataLow / step + 1e-9) * step;
      axis.high = std::ceil(dataHigh / step - 1e-9) * step;
      const int n = axis.Ticks();
      if (n < 3 || n > ticks + 3) continue;
      const double span = axis.high - axis.low;
      const int miss = std::abs(n - ticks);
      // A clearly shorter axis wins; spans equal within 1e-9 are decided by the tick count. For 0
      // to 100 with 6 ticks, steps 20 and 50 both span 100, and 20 wins with 6 ticks against 3.
      if (span < bestSpan * (1 - 1e-9) || (span <= bestSpan * (1 + 1e-9) && miss < bestMiss)) {
        best = axis;
        bestSpan = span;
        bestMiss = miss;
      }
    }
  return best;
}

void DataExtent(const PlotData& graph, bool xAxis, double& low, double& high) {
  // low and high are pure outputs: the first finite value replaces whatever the caller had in
  // them.
  bool any = false;
  for (const PlotSeries& s : graph.series)
    for (const double v : xAxis ? s.x : s.y) {
      if (!std::isfinite(v)) continue;
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  if (xAxis)
    for (const double v : graph.xMarks) {
      if (!std::isfinite(v)) continue;
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
  if (!any) {
    low = 0;
    high = 1;
  }
}

std::string PlotDataText(const PlotData& graph) {
  const auto number = [](double v) -> std::string {
    if (!std::isfinite(v)) return {};
    char text[32];
    // Without a precision, to_chars writes the shortest text that reads back as the same double.
    const auto r = std::to_chars(text, text + sizeof text, v);
    return std::string(text, r.ptr);
  };
  std::string out;
  size_t rows = 0;
  for (size_t i = 0; i < graph.series.size(); ++i) {
    const PlotSeries& s = graph.series[i];
    if (i) out += '\t';
    out += s.name + ": " + graph.xTitle + '\t' + s.name + ": " + graph.yTitle;
    // Only complete points count, so surplus values in the longer of x and y are not written.
    rows = std::max(rows, std::min(s.x.size(), s.y.size()));
  }
  out += '\n';
  for (size_t r = 0; r < rows; ++r) {
    for (size_t i = 0; i < graph.series.size(); ++i) {
      const PlotSeries& s = graph.series[i];
      if (i) out += '\t';
      if (r < s.x.size() && r < s.y.size())
        out += number(s.x[r]) + '\t' + number(s.y[r]);
      else
        out += '\t';
    }
    out += '\n';
  }
  return out;
}

}  // namespace morvath
