#include "engine/equilibrium/bubble_pressure.h"

#include <cmath>
#include <limits>

#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {

const char* BubblePressStopReason(BubblePressStop stop) {
  switch (stop) {
    case BubblePressStop::Computed: return "";
    case BubblePressStop::BadCompoundCount: return "the number of compounds is not between 1 and 6";
    case BubblePressStop::BadTemperature: return "the temperature is not above absolute zero";
    case BubblePressStop::EmptyLiquid: return "the liquid is empty";
    case BubblePressStop::NotFinite: return "the total vapour pressure is zero, negative or not finite";
    case BubblePressStop::SplitUnsettled: return "the liquid splits, and its two phases were not found";
  }
  return "an unknown reason";
}

BubblePressStop CalcBubblePress(MixtureState& s, LiquidSplit* split, const LiquidSplit* previous) {
  if (s.NumCmpds < 1 || s.NumCmpds > kMaxCmpds) return BubblePressStop::BadCompoundCount;
  if (!(s.SysTemp > 0.0) || !std::isfinite(s.SysTemp)) return BubblePressStop::BadTemperature;
  bool anyLiquid = false;
  for (int i = 1; i <= s.NumCmpds; ++i) anyLiquid = anyLiquid || s.LiqVolFrac[i] != 0.0;
  if (!anyLiquid) return BubblePressStop::EmptyLiquid;

  CalcLiqMolFrac(s);
  CalcPureVapPress(s);
  CalcGamma(s);
  CalcPartialPressures(s);
  const LiquidSplit phases = ApplyLiquidSplit(s, previous);
  if (split != nullptr) *split = phases;
  if (phases.stop == SplitStop::NotSettled || phases.stop == SplitStop::PhasesNotFound)
    return BubblePressStop::SplitUnsettled;
  double total = 0.0;
  for (int i = 1; i <= s.NumCmpds; ++i) total = total + s.VapPartPress[i];
  if (!(total > 0.0) || !std::isfinite(total)) return BubblePressStop::NotFinite;
  s.SysPress = total;
  CalcVapMolFrac(s);
  CalcVapVolFrac(s);
  return BubblePressStop::Computed;
}

IsothermalBinVLEResult CalcBinVLEAtTemperature(MixtureState& s, BinVLEData& table) {
  IsothermalBinVLEResult result;
  if (s.NumCmpds != 2) {
    result.notComputed = BinVLEData::kPoints;
    result.firstStop = BubblePressStop::BadCompoundCount;
    return result;
  }
  LiquidSplit previous, split;  // the last point's liquids start the next point's test
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    s.LiqVolFrac[1] = 0.005 * (i - 1);
    s.LiqVolFrac[2] = 1.0 - s.LiqVolFrac[1];
    const BubblePressStop stop = CalcBubblePress(s, &split, previous.twoLiquids() ? &previous : nullptr);
    const bool computed = stop == BubblePressStop::Computed;
    previous = split;
    if (computed && split.twoLiquids()) AddSplitPoint(result.liquidRanges, i, split, s);
    if (!computed) {
      if (result.notComputed == 0) result.firstStop = stop;
      ++result.notComputed;
    }
    // A point without a bubble pressure keeps only its liquid and temperature; nothing of
    // the last point may stand in for the rest.
    const double unknown = std::numeric_limits<double>::quiet_NaN();
    table(i, 1) = computed ? s.SysPress : unknown;
    table(i, 2) = s.SysTemp - kKelvinOffset;
    for (int c = 1; c <= 2; ++c) {
      const int base = 3 + 6 * (c - 1);
      table(i, base + 0) = s.LiqVolFrac[c];
      table(i, base + 1) = computed ? s.LiqMolFrac[c] : unknown;
      table(i, base + 2) = computed ? s.Gamma[c] : unknown;
      table(i, base + 3) = computed ? s.PureVapPress[c] : unknown;
      table(i, base + 4) = computed ? s.VapMolFrac[c] : unknown;
      table(i, base + 5) = computed ? s.VapVolFrac[c] : unknown;
    }
  }
  return result;
}

}  // namespace morvath
