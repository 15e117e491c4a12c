#include "engine/equilibrium/binary_bubble.h"

#include <memory>

#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/bubble_pressure.h"
#include "engine/units.h"

namespace morvath {
namespace {

constexpr double kStartTemperature = 298.0;  // kelvin, where the binary table starts

// The point the state stands at after a bubble temperature or pressure was found.
BinaryBubblePoint FoundPoint(const MixtureState& s, const LiquidSplit& split) {
  BinaryBubblePoint point;
  point.twoLiquids = split.twoLiquids();
  point.converged = true;
  point.temperature = s.SysTemp - kKelvinOffset;
  point.pressure = s.SysPress;
  point.x1Mole = s.LiqMolFrac[1];
  point.x1Volume = s.LiqVolFrac[1];
  point.y1Mole = s.VapMolFrac[1];
  point.y1Volume = s.VapVolFrac[1];
  return point;
}

}  // namespace

double VolumeFractionFromMole(const MixtureState& s, double x1Mole) {
  const double v1 = x1Mole * s.Cmpds[1].MolWt / s.Cmpds[1].Density;
  const double v2 = (1.0 - x1Mole) * s.Cmpds[2].MolWt / s.Cmpds[2].Density;
  return v1 / (v1 + v2);
}

BinaryBubbleAt PreciseBinaryBubble(const MixtureState& state) {
  auto s = std::make_shared<MixtureState>(state);
  auto lastConverged = std::make_shared<double>(kStartTemperature);
  auto lastSplit = std::make_shared<LiquidSplit>();
  return [s, lastConverged, lastSplit](double x1Volume) {
    BubbleOptions options;
    options.precise = true;
    options.previousSplit = lastSplit->twoLiquids() ? lastSplit.get() : nullptr;
    BinaryBubblePoint point;
    s->LiqVolFrac[1] = x1Volume;
    s->LiqVolFrac[2] = 1.0 - x1Volume;
    s->SysTemp = *lastConverged;
    BubbleResult solve = SolveBubbleTemp(*s, options);
    if (!solve.converged()) {
      s->SysTemp = kStartTemperature;
      solve = SolveBubbleTemp(*s, options);
    }
    if (!solve.converged()) {
      point.message = solve.message;
      return point;
    }
    *lastConverged = s->SysTemp;
    *lastSplit = solve.split;
    return FoundPoint(*s, solve.split);
  };
}

BinaryBubbleAt BinaryBubblePressure(const MixtureState& state) {
  auto s = std::make_shared<MixtureState>(state);
  auto lastSplit = std::make_shared<LiquidSplit>();
  return [s, lastSplit](double x1Volume) {
    BinaryBubblePoint point;
    s->LiqVolFrac[1] = x1Volume;
    s->LiqVolFrac[2] = 1.0 - x1Volume;
    LiquidSplit split;
    const BubblePressStop stop = CalcBubblePress(*s, &split, lastSplit->twoLiquids() ? lastSplit.get() : nullptr);
    if (stop != BubblePressStop::Computed) {
      point.message = BubblePressStopReason(stop);
      return point;
    }
    *lastSplit = split;
    return FoundPoint(*s, split);
  };
}

}  // namespace morvath
