#pragma once
// Whether a liquid of the activity model is stable at a temperature or splits into two
// liquid phases, and those two phases. Ideal liquids never split; a compound absent from
// the liquid (mole fraction 0) takes no part.
#include <array>
#include <cstdint>

#include "engine/mixture_state.h"
#include "engine/units.h"

namespace morvath {

// A trial phase shows the liquid unstable when its tangent-plane distance is below
// -kInstabilityTolerance (the distance of a stable liquid is never negative; rounding
// makes it about 1e-15).
constexpr double kInstabilityTolerance = 1e-9;
// The two liquids' activities x gamma agree to this, relative, for every compound.
constexpr double kSplitActivityTolerance = 1e-10;
// How far a liquid may lie from the last one fully tested and still be screened.
constexpr double kScreenComposition = 0.01;  // mole fraction
constexpr double kScreenTemperature = 0.5;   // kelvin
constexpr int kScreenPasses = 2;

enum class SplitStop : std::uint8_t {
  Stable,         // one liquid: no trial phase lowers the Gibbs energy
  Split,          // two liquids
  ThreeLiquids,   // two liquids, but a third would lower the Gibbs energy further
  NotSettled,     // the stability test or the split did not settle within its bounds
  PhasesNotFound  // the liquid is unstable, but the split ends in one phase again
};

struct LiquidPhase {
  CmpdArray x{};      // mole fractions
  CmpdArray gamma{};  // activity coefficients
};

// What the full stability test of a stable liquid found, from which a liquid close by
// (the next step of a distillation) is screened instead of tested anew: the liquid and
// temperature tested, and the stationary points of D away from the liquid at which
// its trials ended, with their distances.
struct StabilityScreen {
  // A liquid with more such points than this is always tested in full (the screen is
  // copied with every result, so it stays small).
  static constexpr int kMostPoints = 3;
  bool valid = false;
  double T = 0;
  CmpdArray z{};
  int count = 0;
  std::array<CmpdArray, kMostPoints> w{};
  std::array<double, kMostPoints> distance{};
};

struct LiquidSplit {
  SplitStop stop = SplitStop::Stable;
  // Of the liquid's moles, the share in phase 1, in (0, 1). Phase 1 is the phase
  // richer in the first compound the two phases differ in most.
  double share = 0;
  LiquidPhase phases[2];
  CmpdArray activity{};  // x gamma, the same in both phases
  int passes = 0;        // model evaluations made
  // Stable: what its full test found (see StableLiquid); two liquids: the same of
  // phase 1, whose test for a third liquid a split close by screens from it.
  StabilityScreen screen;
  bool twoLiquids() const { return stop == SplitStop::Split || stop == SplitStop::ThreeLiquids; }
};

// Tangent-plane stability test of the liquid z at T (Michelsen, Fluid Phase Equilib. 9,
// 1-19, 1982). With d_i = ln z_i + ln gamma_i(z), a trial of mole fractions w has the
// distance D(w) = sum_i w_i (ln w_i + ln gamma_i(w) - d_i); z is stable when D >= 0 for
// every w. Each trial (each present compound nearly pure, then the ideal-solution
// complement of z) is moved to a stationary point of D by successive substitution,
// ln W_i = d_i - ln gamma_i(w), w = W / sum W, with Michelsen's dominant-eigenvalue
// acceleration every fifth step and at most 300 steps. Returns the trial with the most
// negative D in `trial` when one is below -kInstabilityTolerance.
struct StabilityResult {
  bool stable = true;
  bool settled = true;  // every trial reached its stationary point or showed instability
  double distance = 0;  // the lowest D found
  CmpdArray trial{};    // its mole fractions
  int passes = 0;       // model evaluations made
};
StabilityResult TestLiquidStability(const MixtureState& s, const CmpdArray& z, double T);

// The same trials against the ideal vapour y at pressure P and temperature T, with the
// state's PureVapPress evaluated at T: d_i = ln(y_i P / Psat_i), and a stationary trial
// with D < -kInstabilityTolerance is a liquid that forms from the vapour there (its
// sum_i y_i P / (gamma_i Psat_i) exceeds 1). The dew point's droplet is a stationary
// point with D = 0. UNIFAC and NRTL only, as for the liquid.
StabilityResult TestVapourSaturation(const MixtureState& s, const CmpdArray& y, double P, double T);

// How StableLiquid finds the two liquids of z at T, from a trial phase that showed z unstable:
// liquid-liquid distribution ratios K_i = gamma_i(1) / gamma_i(2), the phase share by
// the Rachford-Rice equation sum_i z_i (K_i - 1) / (1 + beta (K_i - 1)) = 0 (Rachford &
// Rice, J. Pet. Technol. 4(10), 1952), K updated from the phases' activity coefficients
// by successive substitution with the same acceleration, at most 300 steps, until the
// activities agree to kSplitActivityTolerance; where that does not settle, the minimum
// of the Gibbs energy by Newton steps on the moles of one phase. A solution whose
// phases coincide (the trivial one) or whose share leaves (0, 1) is no split. The
// phases are then tested for a third liquid (from a warm start's split, screened as
// StableLiquid says): a trial that still shows them unstable starts a pair of lower
// energy, and only where none is found are three liquids reported.

// The stable liquid z at T: the stability test and, where it fails, the split. A warm
// start (`previous`, the split of a nearby liquid or temperature) is tried first. A
// `previous` that is stable screens z instead of the full test while z lies within
// kScreenComposition (every mole fraction) and kScreenTemperature of the liquid its
// full test was made on: each stationary point that test found away from its liquid
// is moved kScreenPasses substitution steps towards z's, and the full test is made
// when one falls to half its distance or below, or onto z. (A liquid loses stability
// where such a phase's distance reaches 0. A phase that no trial followed is found by
// the next full test, at the latest once z has drifted by the bounds; a liquid whose
// trials were slow to fall back onto it, a sign of such a phase nearby, leaves no
// screen.)
LiquidSplit StableLiquid(const MixtureState& s, const CmpdArray& z, double T, const LiquidSplit* previous = nullptr);
// The same without the test of its phases for a third liquid, for the many
// temperatures a solve tries; ConfirmedSplit makes that test once at the end (a pair of
// lower Gibbs energy found from the third liquid's trial replaces the split, else it
// is marked ThreeLiquids).
LiquidSplit StableLiquid(const MixtureState& s, const CmpdArray& z, double T, const LiquidSplit* previous,
                         bool thirdLiquidTest);
LiquidSplit ConfirmedSplit(const MixtureState& s, const CmpdArray& z, double T, const LiquidSplit& split,
                           const LiquidSplit* previous = nullptr);

// A compound takes part in the liquid (or the vapour) with a fraction above UNIFAC's
// stand-in for an exact zero.
inline bool InLiquid(double x) { return x > kZeroGuard; }

// Whether the state's model can split a liquid at all (UNIFAC or NRTL, prepared, two or
// more compounds).
bool LiquidCanSplit(const MixtureState& s);

// Activity coefficients of the state's model for mole fractions x at T (kelvin), for
// the compounds 1..NumCmpds; false without a model. Leaves the state untouched.
bool GammaAt(const MixtureState& s, const CmpdArray& x, double T, CmpdArray& gamma);

// For the state's liquid (LiqMolFrac) at SysTemp with PureVapPress evaluated: when it
// splits, Gamma becomes the apparent coefficient a_i / z_i of the overall liquid and
// VapPartPress = a_i PureVapPress_i, so that the vapour follows from the pipeline's
// last two steps; otherwise nothing changes. Returns the split (Stable when none).
LiquidSplit ApplyLiquidSplit(MixtureState& s, const LiquidSplit* previous = nullptr);

// Why a split could not be settled, as a list line can end; "" when it was.
const char* SplitStopReason(SplitStop stop);

}  // namespace morvath
