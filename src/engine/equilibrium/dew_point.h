#pragma once
// Dew temperature of the current vapour at SysPress, and the first droplet of liquid
// in equilibrium with it.
#include "engine/mixture_state.h"

namespace morvath {

struct DewOptions {
  // Temperatures tried. A solve that converges needs a few dozen at most.
  int maxPasses = 400;
  // Activity-coefficient updates at one temperature before the liquid counts as unsettled.
  int maxLiquidPasses = 2000;
  // Test the vapour at the root found against trial liquids and, where another liquid
  // already forms there, go on to the highest temperature at which one forms.
  bool anyLiquid = true;
};

// Why SolveDewTemp stopped.
enum class DewStop {
  Converged,
  BadCompoundCount,  // NumCmpds not between 1 and 6
  BadPressure,       // SysPress not a positive finite number
  EmptyVapour,       // every VapVolFrac is 0, or one is negative or not finite
  NotFinite,         // a vapour pressure or activity coefficient that is not finite
  NoTemperature,     // the vapour pressures cannot reach SysPress at any temperature
  AbsoluteZero,      // the equations balance only at absolute zero or below
  LiquidUnsettled,   // the droplet's composition does not settle at some temperature
  Discontinuous,     // the sum changes sign between two neighbouring temperatures
  PassBound,         // no convergence within DewOptions::maxPasses
  OtherLiquid,       // another liquid forms first, and its dew point was not found
};

struct DewResult {
  DewStop stop = DewStop::Converged;
  int passes = 0;        // temperatures evaluated
  int liquidPasses = 0;  // activity-coefficient updates made, over all temperatures
  int otherLiquids = 0;  // restarts from a liquid that formed before the droplet found
  bool converged() const { return stop == DewStop::Converged; }
};

// |ln sum| that ends the solve: the sum y P / (gamma Psat) equals 1 to this relative.
constexpr double kDewTolerance = 1e-10;

// Why the solve stopped, as a list line can end ("the vapour is empty"); "" for Converged.
const char* DewStopReason(DewStop stop);

// From VapVolFrac (the vapour as liquid volumes) and SysPress, starting at the incoming
// SysTemp: VapMolFrac from VapVolFrac, then SysTemp moves to the dew temperature. On
// success the state holds the droplet (LiqMolFrac, LiqVolFrac), Gamma and PureVapPress
// at SysTemp and VapPartPress = LiqMolFrac x PureVapPress x Gamma; LiqVol, VapVolFrac,
// VapMolFrac and SysPress are the inputs. On a guard or the pass bound it stops and
// leaves the state as it stands. With options.anyLiquid (UNIFAC and NRTL) the vapour
// is tested at the root against trial liquids (TestVapourSaturation); where another
// liquid forms there, the solve goes on from it, so the result is the highest
// temperature at which a liquid forms, and its droplet a stable liquid. Allocates nothing.
DewResult SolveDewTemp(MixtureState& s, const DewOptions& options = {});

// VapMolFrac from VapVolFrac, the inverse of CalcVapVolFrac (the sum starts at kZeroGuard).
void CalcVapMolFracFromVolFrac(MixtureState& s);
// LiqVolFrac from LiqMolFrac, the inverse of CalcLiqMolFrac (the sum starts at kZeroGuard).
void CalcLiqVolFracFromMolFrac(MixtureState& s);

}  // namespace morvath
