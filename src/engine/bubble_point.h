#pragma once
// Bubble temperature of the current liquid at SysPress, and the binary sweep of 201
// bubble points built on it.
#include <array>
#include <string>

#include "engine/mixture_state.h"

namespace morvath {

struct BubbleOptions {
  // Far above any solve that converges (a heavy compound from a cold start needs a few
  // hundred inner passes), so the bound only ever stops a solve that would not end.
  int maxInnerPasses = 100000;
};

struct BubbleResult {
  bool converged = false;
  std::string message;  // empty when converged
  int passes = 0;       // inner passes (temperature updates) made
  int outerPasses = 0;  // activity-coefficient updates made
};

// Relative deviation of the total pressure from SysPress that ends a loop (strictly below).
constexpr double kBubbleTolerance = 0.005;

// Moves SysTemp from its incoming value to the bubble temperature, holding Gamma fixed
// in the inner loop and updating it in the outer loop; the step is ln(SysPress/total)
// kelvin. Ends with the vapour composition. On a guard or the pass bound it stops at
// once, leaves the state as it stands and reports why. Allocates nothing when it
// converges.
BubbleResult SolveBubbleTemp(MixtureState& s, const BubbleOptions& options = {});

// The 201 x 14 table of the binary sweep, read with 1-based (point, column).
class BinVLEData {
public:
  static constexpr int kPoints = 201;
  static constexpr int kColumns = 14;
  double& operator()(int i, int c) { return cells_[Index(i, c)]; }
  double operator()(int i, int c) const { return cells_[Index(i, c)]; }

private:
  static std::size_t Index(int i, int c) { return static_cast<std::size_t>(i - 1) * kColumns + (c - 1); }
  std::array<double, kPoints * kColumns> cells_{};
};

struct BinVLEResult {
  int notConverged = 0;       // points whose solve did not converge
  std::string firstMessage;   // the first of their messages, "" when all converged
};

// Requires NumCmpds == 2. SysTemp = 298 K once, then for each point i the liquid
// LiqVolFrac(1) = 0.005 (i - 1), LiqVolFrac(2) = 1 - LiqVolFrac(1) is solved starting
// from the previous point's temperature, and row i receives SysPress, the temperature
// in degrees Celsius and, per compound, LiqVolFrac, LiqMolFrac, Gamma, PureVapPress,
// VapMolFrac, VapVolFrac. A point that does not converge is recorded as the solver left
// it, and the next point starts again from 298 K.
BinVLEResult CalcBinVLE(MixtureState& s, BinVLEData& table, const BubbleOptions& options = {});

}  // namespace morvath
