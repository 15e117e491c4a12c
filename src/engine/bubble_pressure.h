#pragma once
// Bubble pressure of the current liquid at SysTemp: no iteration, the pipeline once.
#include "engine/mixture_state.h"

namespace morvath {

enum class BubblePressStop {
  Computed,
  BadCompoundCount,  // NumCmpds not between 1 and 6
  BadTemperature,    // SysTemp not above absolute zero, or not finite
  EmptyLiquid,       // every LiqVolFrac is 0
  NotFinite,         // the total pressure is zero, negative or not finite
};

// Why nothing was computed, as a list line can end; "" for Computed.
const char* BubblePressStopReason(BubblePressStop stop);

// Modified Raoult's law, P = sum_i x_i gamma_i(x, T) Psat_i(T): from LiqVolFrac at SysTemp,
// CalcLiqMolFrac, CalcPureVapPress, CalcGamma, CalcPartialPressures, SysPress = the sum
// of VapPartPress, CalcVapMolFrac, CalcVapVolFrac. On a guard nothing is changed; on a
// total that is not finite the state is left as computed. Allocates nothing.
BubblePressStop CalcBubblePress(MixtureState& s);

}  // namespace morvath
