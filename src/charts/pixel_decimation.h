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

// The indices of the points worth drawing as markers when xLow .. xHigh and yLow .. yHigh
// each spread over `pixels` pixels: the first point of every pixel, in their order (a
// marker drawn again on its own pixel adds nothing). Points that are not finite are
// left out.
std::vector<std::size_t> PixelCellPoints(const std::vector<double>& x, const std::vector<double>& y, double xLow,
                                         double xHigh, double yLow, double yHigh, int pixels);

}  // namespace morvath
