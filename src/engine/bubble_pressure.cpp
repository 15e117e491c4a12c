#include "engine/bubble_pressure.h"

#include <cmath>

#include "engine/mixture_pipeline.h"

namespace morvath {

const char* BubblePressStopReason(BubblePressStop stop) {
  switch (stop) {
    case BubblePressStop::Computed: return "";
    case BubblePressStop::BadCompoundCount:
      return "the number of compounds is not between 1 and 6";
    case BubblePressStop::BadTemperature:
      return "the temperature is not above absolute zero";
    case BubblePressStop::EmptyLiquid: return "the liquid is empty";
    case BubblePressStop::NotFinite:
      return "the total vapour pressure is zero, negative or not finite";
  }
  return "an unknown reason";
}

BubblePressStop CalcBubblePress(MixtureState& s) {
  if (s.NumCmpds < 1 || s.NumCmpds > kMaxCmpds) return BubblePressStop::BadCompoundCount;
  // The negated comparison also refuses NaN, which a plain SysTemp <= 0.0 would let through.
  if (!(s.SysTemp > 0.0) || !std::isfinite(s.SysTemp)) return BubblePressStop::BadTemperature;
  bool anyLiquid = false;
  for (int i = 1; i <= s.NumCmpds; ++i) anyLiquid = anyLiquid || s.LiqVolFrac[i] != 0.0;
  if (!anyLiquid) return BubblePressStop::EmptyLiquid;

  // The order matters: CalcGamma reads the mole fractions, and the partial pressures need the
  // coefficients and pure vapour pressures. CalcGamma's result can go unchecked because without a
  // model it fills Gamma with NaN, which carries into the total and ends as NotFinite.
  CalcLiqMolFrac(s);
  CalcPureVapPress(s);
  CalcGamma(s);
  CalcPartialPressures(s);
  double total = 0.0;
  for (int i = 1; i <= s.NumCmpds; ++i) total = total + s.VapPartPress[i];
  if (!(total > 0.0) || !std::isfinite(total)) return BubblePressStop::NotFinite;
  // Any earlier return leaves the previous SysPress in place, so callers must look at the stop
  // before using it.
  s.SysPress = total;
  CalcVapMolFrac(s);
  CalcVapVolFrac(s);
  return BubblePressStop::Computed;
}

}  // namespace morvath
