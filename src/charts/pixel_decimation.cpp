#include "charts/pixel_decimation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_set>

namespace morvath {

std::vector<std::size_t> PixelColumnPoints(const std::vector<double>& x, const std::vector<double>& y, double xLow,
                                           double xHigh, int columns) {
  const std::size_t n = std::min(x.size(), y.size());
  std::vector<std::size_t> kept;
  auto finite = [&](std::size_t i) { return std::isfinite(x[i]) && std::isfinite(y[i]); };
  if (columns < 1 || n <= 4 * static_cast<std::size_t>(columns)) {
    kept.reserve(n);
    for (std::size_t i = 0; i < n; ++i)
      if (finite(i)) kept.push_back(i);
    return kept;
  }
  kept.reserve(4 * static_cast<std::size_t>(columns) + 4);
  const double span = xHigh > xLow ? xHigh - xLow : 1.0;
  const double scale = columns / span;
  auto columnOf = [&](double v) {
    const double c = std::floor((v - xLow) * scale);
    return static_cast<long>(std::clamp(c, -1.0, static_cast<double>(columns)));
  };
  std::size_t first = 0, low = 0, high = 0, last = 0;
  long column = 0;
  bool open = false;
  auto close = [&] {
    // The four in the order they came, each once.
    std::size_t picks[4] = {first, std::min(low, high), std::max(low, high), last};
    for (std::size_t p : picks)
      if (kept.empty() || kept.back() != p) kept.push_back(p);
  };
  for (std::size_t i = 0; i < n; ++i) {
    if (!finite(i)) continue;
    const long c = columnOf(x[i]);
    if (open && c == column) {
      if (y[i] < y[low]) low = i;
      if (y[i] > y[high]) high = i;
      last = i;
      continue;
    }
    if (open) close();
    column = c;
    first = low = high = last = i;
    open = true;
  }
  if (open) close();
  return kept;
}

std::vector<std::size_t> PixelCellPoints(const std::vector<double>& x, const std::vector<double>& y, double xLow,
                                         double xHigh, double yLow, double yHigh, int columns, int rows) {
  const std::size_t n = std::min(x.size(), y.size());
  std::vector<std::size_t> kept;
  auto finite = [&](std::size_t i) { return std::isfinite(x[i]) && std::isfinite(y[i]); };
  const bool few = columns < 1 || rows < 1 || n <= static_cast<std::size_t>(columns);
  // A pixel index from -1 (before the range) to count (after it).
  auto pixel = [](double v, double low, double high, int count) {
    const double span = high > low ? high - low : 1.0;
    return static_cast<std::int64_t>(
        std::clamp(std::floor((v - low) * count / span), -1.0, static_cast<double>(count)));
  };
  std::unordered_set<std::int64_t> marked;
  for (std::size_t i = 0; i < n; ++i) {
    if (!finite(i)) continue;
    if (!few) {
      const std::int64_t cell =
          (pixel(x[i], xLow, xHigh, columns) + 1) * (rows + 2) + pixel(y[i], yLow, yHigh, rows) + 1;
      if (!marked.insert(cell).second) continue;
    }
    kept.push_back(i);
  }
  return kept;
}

}  // namespace morvath
