#pragma once
// Fewer points for a long line with the same picture: a graph a few hundred pixels wide
// cannot show more than a handful of points per pixel column.
#include <cstddef>
#include <vector>

namespace morvath {

// The indices of the points of (x[i], y[i]) worth drawing when xLow .. xHigh spreads over
// columns pixel columns: of every run of consecutive points that fall into one column,
// the first, the lowest, the highest and the last, in their order. Drawn as a line they
// light the same pixels as every point would. Points that are not finite are left out;
// a line of no more than 4 points per column keeps every finite point.
std::vector<std::size_t> PixelColumnPoints(const std::vector<double>& x, const std::vector<double>& y, double xLow,
                                           double xHigh, int columns);

// The indices of the points of (x[i], y[i]) worth marking when xLow .. xHigh spreads over
// columns pixel columns and yLow .. yHigh over rows pixel rows: the first point in each
// pixel, in their order (a marker drawn again on the same pixel adds nothing to the
// picture). Points that are not finite are left out; no more points than columns keeps
// every finite point.
std::vector<std::size_t> PixelCellPoints(const std::vector<double>& x, const std::vector<double>& y, double xLow,
                                         double xHigh, double yLow, double yHigh, int columns, int rows);

}  // namespace morvath
