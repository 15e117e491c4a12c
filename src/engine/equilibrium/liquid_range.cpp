#include "engine/equilibrium/liquid_range.h"

#include <algorithm>

#include "engine/equilibrium/binary_bubble.h"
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

}  // namespace morvath
