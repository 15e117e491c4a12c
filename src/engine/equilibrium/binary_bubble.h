#pragma once
// The bubble point of a two-compound liquid as a function of its composition: the
// temperature at a pressure, solved to a relative 1e-12, or the pressure at a
// temperature. What the azeotrope search and the comparison with measured points
// evaluate.
#include <functional>
#include <string>

#include "engine/mixture_state.h"

namespace morvath {

struct BinaryBubblePoint {
  bool converged = false;
  std::string message;     // why not, when not converged
  double temperature = 0;  // degrees Celsius
  double pressure = 0;     // mm Hg
  double x1Mole = 0, x1Volume = 0;
  double y1Mole = 0, y1Volume = 0;
  bool twoLiquids = false;  // the liquid splits: the point is the bubble point of its two liquids
};

// What the points of a binary table share: the pressure (their bubble temperatures
// vary) or the temperature (their bubble pressures vary).
enum class BinVLEConstant { Pressure, Temperature };

// Takes the liquid volume fraction of compound 1.
using BinaryBubbleAt = std::function<BinaryBubblePoint(double x1Volume)>;

// Works on its own copy of the state (two compounds, model prepared). Each call solves
// the precise bubble point (the scheme, then the polish to a relative 1e-12) from the
// previous converged temperature, and from 298 K again should that fail. A liquid that
// splits has the bubble point of its two liquids, the last call's split its warm start.
BinaryBubbleAt PreciseBinaryBubble(const MixtureState& state);

// Works on its own copy of the state (two compounds, model prepared, SysTemp the
// temperature): each call is the bubble pressure at SysTemp, as the isothermal table's
// points are computed, so it gives back a table point to the bit; a liquid that splits
// has the bubble pressure of its two liquids (to their tolerance: the last call's split
// is its warm start).
BinaryBubbleAt BinaryBubblePressure(const MixtureState& state);

// Liquid volume fraction of compound 1 for its mole fraction x1 (densities and molar
// masses of the state's two compounds).
double VolumeFractionFromMole(const MixtureState& state, double x1Mole);

}  // namespace morvath
