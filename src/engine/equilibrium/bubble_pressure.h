#pragma once
// Bubble pressure of the current liquid at SysTemp (no iteration, the pipeline once), and
// the binary sweep of 201 bubble pressures at one temperature built on it.
#include <vector>

#include "engine/equilibrium/bubble_point.h"
#include "engine/equilibrium/liquid_range.h"
#include "engine/equilibrium/liquid_split.h"
#include "engine/mixture_state.h"

namespace morvath {

enum class BubblePressStop {
  Computed,
  BadCompoundCount,  // NumCmpds not between 1 and 6
  BadTemperature,    // SysTemp not above absolute zero, or not finite
  EmptyLiquid,       // every LiqVolFrac is 0
  NotFinite,         // the total pressure is zero, negative or not finite
  SplitUnsettled,    // the liquid splits, and its two phases were not found
};

// Why nothing was computed, as a list line can end; "" for Computed.
const char* BubblePressStopReason(BubblePressStop stop);

// Modified Raoult's law, P = sum_i x_i gamma_i(x, T) Psat_i(T): from LiqVolFrac at SysTemp,
// CalcLiqMolFrac, CalcPureVapPress, CalcGamma, CalcPartialPressures, SysPress = the sum
// of VapPartPress, CalcVapMolFrac, CalcVapVolFrac. On a guard nothing is changed; on a
// total that is not finite the state is left as computed. Allocates nothing.
// Before the sum the liquid is tested for a split (ApplyLiquidSplit, from `previous`
// where given): a liquid that splits has the pressure and vapour of its two phases,
// and the split goes to `split` where given.
BubblePressStop CalcBubblePress(MixtureState& s, LiquidSplit* split = nullptr, const LiquidSplit* previous = nullptr);

struct IsothermalBinVLEResult {
  int notComputed = 0;                                    // points without a bubble pressure
  BubblePressStop firstStop = BubblePressStop::Computed;  // the first of their reasons
  std::vector<LiquidRange> liquidRanges;                  // in order of composition
};

// Requires NumCmpds == 2. At SysTemp, for each point i the liquid LiqVolFrac(1) =
// 0.005 (i - 1), LiqVolFrac(2) = 1 - LiqVolFrac(1) gets its bubble pressure, and row i
// receives the columns of CalcBinVLE: the pressure (which varies), the temperature in
// degrees Celsius (the same in every row) and the six quantities of each compound. A
// point without a bubble pressure keeps its LiqVolFrac and temperature, every other
// column NaN. The state is left as the last point's. Each point's split starts the
// liquid test of the next; a point whose liquid splits holds the pressure and vapour of
// its two liquids, in the Gamma columns the apparent coefficients a_i / x_i, and its
// runs are the liquidRanges.
IsothermalBinVLEResult CalcBinVLEAtTemperature(MixtureState& s, BinVLEData& table);

}  // namespace morvath
