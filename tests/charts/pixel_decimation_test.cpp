#include "charts/pixel_decimation.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

namespace morvath {
namespace {

// Lowest and highest y of every pixel column the points fall into.
std::map<long, std::pair<double, double>> ColumnExtents(const std::vector<double>& x, const std::vector<double>& y,
                                                        const std::vector<std::size_t>& points, int columns) {
  std::map<long, std::pair<double, double>> extents;
  for (std::size_t i : points) {
    const long c = std::min(static_cast<long>(std::floor(x[i] * columns)), static_cast<long>(columns));
    auto [it, fresh] = extents.try_emplace(c, y[i], y[i]);
    if (!fresh) it->second = {std::min(it->second.first, y[i]), std::max(it->second.second, y[i])};
  }
  return extents;
}

TEST(PixelColumnPoints, ALongLineKeepsEveryColumnsExtentAndItsEnds) {
  const int n = 163835, columns = 500;
  std::vector<double> x(n), y(n);
  std::vector<std::size_t> all(n);
  for (int i = 0; i < n; ++i) {
    x[i] = static_cast<double>(i) / (n - 1);
    y[i] = std::sin(i * 0.37) + 0.001 * i;  // a jagged line, many turns in each column
    all[i] = i;
  }
  const std::vector<std::size_t> drawn = PixelColumnPoints(x, y, 0.0, 1.0, columns);
  EXPECT_LE(drawn.size(), 4u * (columns + 1));
  EXPECT_EQ(drawn.front(), 0u);
  EXPECT_EQ(drawn.back(), static_cast<std::size_t>(n - 1));
  EXPECT_TRUE(std::is_sorted(drawn.begin(), drawn.end()));
  EXPECT_EQ(ColumnExtents(x, y, drawn, columns), ColumnExtents(x, y, all, columns));
}

TEST(PixelColumnPoints, AShortLineKeepsEveryFinitePointAndNoneThatIsNot) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> x{0, 1, 2, nan, 4};
  const std::vector<double> y{5, 6, std::numeric_limits<double>::infinity(), 8, 9};
  EXPECT_EQ(PixelColumnPoints(x, y, 0, 4, 300), (std::vector<std::size_t>{0, 1, 4}));
  // One column for a line that goes back over itself: its ends and its extremes.
  const std::vector<double> back{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  const std::vector<double> up{3, 1, 4, 1, 5, 9, 2, 6, 5, 3};
  EXPECT_EQ(PixelColumnPoints(back, up, 0, 0, 1), (std::vector<std::size_t>{0, 1, 5, 9}));
}

// Markers: the first point of every pixel, in order; the others on a lit pixel and the
// points that are not finite are left out.
TEST(PixelCellPoints, OneMarkerAPixel) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const std::vector<double> x = {0.10, 0.101, 0.5, 0.10, nan, 0.9, 0.5, 2.0};
  const std::vector<double> y = {0.20, 0.201, 0.5, 0.80, 0.3, 0.9, 0.5001, 0.5};
  EXPECT_EQ(PixelCellPoints(x, y, 0, 1, 0, 1, 4, 4), (std::vector<std::size_t>{0, 2, 3, 5, 7}));
  EXPECT_EQ(PixelCellPoints(x, y, 0, 1, 0, 1, 4, 10000).size(), 7u);
}

// Many measured points: each pixel they light is marked once, by its first point, and a
// point that is not finite by none; a few points are all kept.
TEST(PixelCellPoints, ManyPointsMarkEachPixelOnceByItsFirst) {
  const int n = 200000, columns = 400, rows = 400;
  std::vector<double> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[i] = std::fmod(i * 0.618034, 1.0);
    y[i] = 0.98 * x[i] * x[i] + 0.01 * (1 + std::sin(i * 0.37));
  }
  x[7] = std::numeric_limits<double>::quiet_NaN();
  const auto cellOf = [&](std::size_t i) {
    return std::pair<long, long>(static_cast<long>(std::floor(x[i] * columns)),
                                 static_cast<long>(std::floor(y[i] * rows)));
  };
  std::map<std::pair<long, long>, std::size_t> firstInCell;
  for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i)
    if (std::isfinite(x[i])) firstInCell.try_emplace(cellOf(i), i);
  std::vector<std::size_t> expected;
  for (const auto& [cell, i] : firstInCell) expected.push_back(i);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(PixelCellPoints(x, y, 0, 1, 0, 1, columns, rows), expected);
  EXPECT_LT(expected.size(), static_cast<std::size_t>(n) / 10);

  const std::vector<double> few{0.5, 0.5, std::numeric_limits<double>::infinity(), 0.5};
  EXPECT_EQ(PixelCellPoints(few, few, 0, 1, 0, 1, columns, rows), (std::vector<std::size_t>{0, 1, 3}));
}

}  // namespace
}  // namespace morvath
