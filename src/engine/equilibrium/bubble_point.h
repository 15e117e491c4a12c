#pragma once
// Bubble temperature of the current liquid at SysPress, and the binary sweep of 201
// bubble points built on it.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/equilibrium/liquid_range.h"
#include "engine/equilibrium/liquid_split.h"
#include "engine/mixture_state.h"

namespace morvath {

struct BubbleOptions {
  // Far above any solve that converges (a heavy compound from a cold start needs a few
  // hundred inner passes), so the bound only ever stops a solve that would not end.
  int maxInnerPasses = 100000;
  // After the scheme converges, polish the temperature to the root of
  // ln(sum x Gamma PureVapPress / SysPress), relative to kPreciseTolerance.
  bool precise = false;
  // Test the liquid at the bubble point for a split into two liquids and, where it
  // splits, solve the two-liquid bubble point instead.
  bool liquidSplit = true;
  // A split of a nearby liquid to start from (the previous point of a table or step of
  // a distillation), or none.
  const LiquidSplit* previousSplit = nullptr;
};

// |ln(total / SysPress)| at which the bubble point of a liquid that splits is solved.
constexpr double kTwoLiquidTolerance = 1e-10;

// Where the precise polish stops: |ln(total / SysPress)| at most this, or a bracket
// of the root this narrow relative to the temperature.
constexpr double kPreciseTolerance = 1e-12;

// Why a solve ended.
enum class BubbleStop : std::uint8_t {
  NotSolved,  // no solve has run
  Converged,
  BadCompoundCount,  // NumCmpds outside 1..6 (the binary sweep: not 2)
  BadPressure,       // SysPress not a positive finite number
  EmptyLiquid,       // every LiqVolFrac is 0
  NoModel,           // CalcGamma had no model to ask
  PassBound,         // maxInnerPasses made without converging
  NonFiniteTotal,    // the total vapour pressure became zero, negative or not finite
  AbsoluteZero,      // the balance lies at or below 0 K
  PolishFailed,      // precise: no root of the balance found near the scheme's temperature
  SplitUnsettled,    // the liquid splits, and its phases or their bubble point were not found
};

struct BubbleResult {
  BubbleStop stop = BubbleStop::NotSolved;
  std::string message;   // what the lists show when the solve did not converge
  int passes = 0;        // inner passes (temperature updates) made
  int outerPasses = 0;   // activity-coefficient updates made
  int polishPasses = 0;  // precise: balance evaluations made by the polish
  // The liquid's phases at the bubble point: Stable for one liquid; with two, the
  // state's Gamma holds the apparent coefficients a_i / x_i of the whole liquid.
  LiquidSplit split;
  int splitPasses = 0;  // temperatures tried by the two-liquid solve
  bool converged() const { return stop == BubbleStop::Converged; }
};

// Relative deviation of the total pressure from SysPress that ends a loop (strictly below).
constexpr double kBubbleTolerance = 0.005;

// Moves SysTemp from its incoming value to the bubble temperature, holding Gamma fixed
// in the inner loop and updating it in the outer loop; the step is ln(SysPress/total)
// kelvin. Ends with the vapour composition. On a guard or the pass bound it stops at
// once, leaves the state as it stands and reports why. With options.precise the
// converged temperature is then polished, and Gamma, PureVapPress, VapPartPress and
// the vapour are those of the polished temperature. With options.liquidSplit the
// liquid is then tested at that temperature; when it splits, SysTemp moves to the
// temperature where sum_i a_i PureVapPress_i = SysPress for the activities a_i of the
// two liquids (to kTwoLiquidTolerance), and the vapour is theirs. Allocates nothing
// when it converges.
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
  int notConverged = 0;  // points whose solve did not converge
  // Why the first of them stopped, and its message.
  BubbleStop firstStop = BubbleStop::Converged;
  std::string firstMessage;
  std::vector<LiquidRange> liquidRanges;  // in order of composition
};

// Requires NumCmpds == 2. SysTemp = 298 K once, then for each point i the liquid
// LiqVolFrac(1) = 0.005 (i - 1), LiqVolFrac(2) = 1 - LiqVolFrac(1) is solved starting
// from the previous point's temperature, and row i receives SysPress, the temperature
// in degrees Celsius and, per compound, LiqVolFrac, LiqMolFrac, Gamma, PureVapPress,
// VapMolFrac, VapVolFrac. A point that does not converge keeps its pressure and liquid
// fractions, holds NaN in the other columns, and the next point starts again from 298 K.
// Each point's split starts the liquid test of the next (options.previousSplit that of
// the first); a point whose liquid splits holds the two-liquid bubble point, and in the
// Gamma columns the apparent coefficients a_i / x_i. Its runs are the liquidRanges.
BinVLEResult CalcBinVLE(MixtureState& s, BinVLEData& table, const BubbleOptions& options = {});

}  // namespace morvath
