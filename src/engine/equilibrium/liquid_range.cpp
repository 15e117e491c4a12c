#include "engine/equilibrium/liquid_range.h"

#include <algorithm>
#include <cmath>

#include "engine/equilibrium/binary_bubble.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/units.h"

namespace morvath {

void AddSplitPoint(std::vector<LiquidRange>& ranges, int point, const LiquidSplit& split, const MixtureState& s) {
  if (!ranges.empty() && ranges.back().lastPoint == point - 1) {
    ranges.back().lastPoint = point;
    return;
  }
  LiquidRange r;
  r.x1Low = std::min(split.phases[0].x[1], split.phases[1].x[1]);
  r.x1High = std::max(split.phases[0].x[1], split.phases[1].x[1]);
  r.x1LowVolume = VolumeFractionFromMole(s, r.x1Low);
  r.x1HighVolume = VolumeFractionFromMole(s, r.x1High);
  r.temperature = s.SysTemp - kKelvinOffset;
  r.pressure = s.SysPress;
  r.y1Mole = s.VapMolFrac[1];
  r.y1Volume = s.VapVolFrac[1];
  r.firstPoint = r.lastPoint = point;
  ranges.push_back(r);
}

namespace {

constexpr int kLiquidMoleCol = 4;  // LMF(1)

// The table's point `point` as the outer end of a strip, or NaN when it is not one.
double OuterEnd(const std::vector<LiquidRange>& ranges, const BinVLEData& table, int point) {
  if (point < 1 || point > BinVLEData::kPoints || !std::isfinite(table(point, 2))) return std::nan("");
  for (const LiquidRange& r : ranges)
    if (point >= r.firstPoint && point <= r.lastPoint) return std::nan("");
  return table(point, kLiquidMoleCol);
}

std::vector<BinaryBubblePoint> Strip(double from, double to, const MixtureState& s, const BinaryBubbleAt& bubble) {
  std::vector<BinaryBubblePoint> points;
  if (!std::isfinite(from) || !std::isfinite(to)) return points;
  for (int k = 1; k <= kRangeEdgePoints; ++k) {
    const double x1 = from + (to - from) * k / (kRangeEdgePoints + 1);
    BinaryBubblePoint p = bubble(VolumeFractionFromMole(s, x1));
    if (p.converged) points.push_back(std::move(p));
  }
  return points;
}

}  // namespace

void AddRangeEdges(std::vector<LiquidRange>& ranges, const BinVLEData& table, const MixtureState& s,
                   const BinaryBubbleAt& bubble) {
  for (LiquidRange& r : ranges) {
    r.below = Strip(OuterEnd(ranges, table, r.firstPoint - 1), r.x1Low, s, bubble);
    r.above = Strip(r.x1High, OuterEnd(ranges, table, r.lastPoint + 1), s, bubble);
  }
}

}  // namespace morvath
