#include "engine/equilibrium/dew_point.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/equilibrium/liquid_split.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

// The droplet's mole fractions count as settled when none moves by more than this part
// of itself, so that the partial pressures of traces add up too.
constexpr double kLiquidTolerance = 1e-12;
// No Antoine equation is used this hot; a vapour still above its dew point here never condenses.
constexpr double kHottest = 1e5;
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kMinDamping = 1.0 / 64;

// The value of ln sum at one temperature. +inf: too cold for some compound to have a
// vapour pressure; -inf: too hot for any.
struct Evaluation {
  double lnSum = 0;
  double slope = 0;  // -d(ln sum)/dT from the Antoine equations alone, per kelvin
  DewStop problem = DewStop::Converged;
};

bool Present(const MixtureState& s, int i) { return s.VapMolFrac[i] > 0.0; }

// The highest pole of the present compounds' Antoine equations, or absolute zero.
double LowestTemperature(const MixtureState& s) {
  double lowest = 0.0;
  for (int i = 1; i <= s.NumCmpds; ++i)
    if (Present(s, i) && s.Cmpds[i].AntB > 0.0) lowest = std::max(lowest, kKelvinOffset - s.Cmpds[i].AntC);
  return lowest;
}

// At temperature T: the droplet x settles by successive substitution x <- y P / (gamma(x) Psat),
// normalised, starting from the LiqMolFrac left by the last temperature. Leaves Gamma
// evaluated at the LiqMolFrac it returns with.
Evaluation Evaluate(MixtureState& s, double T, const DewOptions& options, int& liquidPasses) {
  Evaluation e;
  s.SysTemp = T;
  CalcPureVapPress(s);
  CmpdArray lastStep{};
  double damping = 1.0;
  for (int pass = 0;; ++pass) {
    if (pass >= options.maxLiquidPasses) {
      e.problem = DewStop::LiquidUnsettled;
      return e;
    }
    CalcGamma(s);
    ++liquidPasses;
    CmpdArray terms{};
    double sum = 0.0;
    for (int i = 1; i <= s.NumCmpds; ++i) {
      if (!Present(s, i)) continue;
      terms[i] = s.VapMolFrac[i] * s.SysPress / (s.Gamma[i] * s.PureVapPress[i]);
      sum = sum + terms[i];
    }
    if (std::isnan(sum) || sum < 0.0) {
      e.problem = DewStop::NotFinite;
      return e;
    }
    if (sum == kInf || sum == 0.0) {
      e.lnSum = sum == 0.0 ? -kInf : kInf;
      return e;
    }
    double change = 0.0;
    for (int i = 1; i <= s.NumCmpds; ++i) {
      if (!Present(s, i)) continue;
      const double x = terms[i] / sum;
      const double moved = x > 0.0 ? std::abs(x - s.LiqMolFrac[i]) / x : (s.LiqMolFrac[i] == 0.0 ? 0.0 : kInf);
      change = std::max(change, moved);
    }
    if (change <= kLiquidTolerance) {
      e.lnSum = std::log(sum);
      for (int i = 1; i <= s.NumCmpds; ++i) {
        if (!Present(s, i)) continue;
        const CmpdRecord& c = s.Cmpds[i];
        const double celsius = (c.AntC + T) - kKelvinOffset;
        e.slope = e.slope + (terms[i] / sum) * std::log(10.0) * c.AntB / (celsius * celsius);
      }
      return e;
    }
    // A substitution that swings back and forth (strongly non-ideal liquids) settles when
    // damped: a step against the last one halves the steps from then on.
    double turn = 0.0;
    CmpdArray step{};
    for (int i = 1; i <= s.NumCmpds; ++i) {
      step[i] = terms[i] / sum - s.LiqMolFrac[i];
      turn = turn + step[i] * lastStep[i];
    }
    if (turn < 0.0) damping = std::max(kMinDamping, damping * 0.5);
    lastStep = step;
    for (int i = 1; i <= s.NumCmpds; ++i) s.LiqMolFrac[i] = s.LiqMolFrac[i] + damping * step[i];
  }
}

bool StrictlyBetween(double t, double a, double b) { return t > std::min(a, b) && t < std::max(a, b); }

// The next temperature to try while every one so far lay on the same side of the dew
// point: a secant or the Antoine slope, no more than doubling the distance to the
// lowest temperature going up and halving it going down.
double Explore(double T, double F, double slope, double Tprev, double Fprev, double lowest) {
  const bool hotter = F > 0.0;
  const double maxStep = hotter ? std::max(T - lowest, 10.0) : 0.5 * (T - lowest);
  double step = std::numeric_limits<double>::quiet_NaN();
  if (std::isfinite(F) && std::isfinite(Fprev) && F != Fprev) step = -F * (T - Tprev) / (F - Fprev);
  if (!(hotter ? step > 0.0 : step < 0.0) && std::isfinite(F) && slope > 0.0) step = F / slope;
  if (!(hotter ? step > 0.0 : step < 0.0)) step = hotter ? maxStep : -maxStep;
  return T + std::clamp(step, -maxStep, maxStep);
}

DewResult Stop(DewStop why, int passes, int liquidPasses) {
  DewResult r;
  r.stop = why;
  r.passes = passes;
  r.liquidPasses = liquidPasses;
  return r;
}

// Restarts from another liquid; each lifts the dew point, so a few suffice.
constexpr int kMaxDewRounds = 8;

}  // namespace

const char* DewStopReason(DewStop stop) {
  switch (stop) {
    case DewStop::Converged: return "";
    case DewStop::BadCompoundCount: return "the number of compounds is not between 1 and 6";
    case DewStop::BadPressure: return "the pressure is not a positive number";
    case DewStop::EmptyVapour: return "the vapour is empty";
    case DewStop::NotFinite: return "a vapour pressure or activity coefficient is not finite";
    case DewStop::NoTemperature: return "the vapour pressures cannot reach the pressure at any temperature";
    case DewStop::AbsoluteZero: return "the temperature fell to absolute zero or below";
    case DewStop::LiquidUnsettled: return "the liquid's composition does not settle";
    case DewStop::Discontinuous: return "the equilibrium jumps at the dew temperature";
    case DewStop::PassBound: return "no convergence within the pass limit";
    case DewStop::OtherLiquid: return "another liquid forms from the vapour first, and its dew point was not found";
  }
  return "an unknown reason";
}

void CalcVapMolFracFromVolFrac(MixtureState& s) {
  const int n = StepCount(s);
  double sum = kZeroGuard;
  for (int i = 1; i <= n; ++i) {
    s.VapMolFrac[i] = (s.VapVolFrac[i] * s.Cmpds[i].Density) / s.Cmpds[i].MolWt;
    sum = sum + s.VapMolFrac[i];
  }
  for (int i = 1; i <= n; ++i) s.VapMolFrac[i] = s.VapMolFrac[i] / sum;
}

void CalcLiqVolFracFromMolFrac(MixtureState& s) {
  const int n = StepCount(s);
  double sum = kZeroGuard;
  for (int i = 1; i <= n; ++i) {
    s.LiqVolFrac[i] = (s.LiqMolFrac[i] * s.Cmpds[i].MolWt) / s.Cmpds[i].Density;
    sum = sum + s.LiqVolFrac[i];
  }
  for (int i = 1; i <= n; ++i) s.LiqVolFrac[i] = s.LiqVolFrac[i] / sum;
}

namespace {

// Dew temperature with modified Raoult's law (ideal vapour, activity coefficients from the
// liquid): solve ln sum_i y_i P / (gamma_i(x, T) Psat_i(T)) = 0 for T, the droplet being
// x_i = y_i P / (gamma_i Psat_i) normalised. The "DEW T" scheme of Smith, Van Ness & Abbott,
// Introduction to Chemical Engineering Thermodynamics, ch. 10 and 14, with a secant kept
// inside a bracket (bisection when it strays or stalls) in place of their update. From
// temperature T, the droplet settling from the state's LiqMolFrac.
DewResult SolveFrom(MixtureState& s, const DewOptions& options, double T, int passes, int liquidPasses) {
  const double lowest = LowestTemperature(s);
  // The bracket: a temperature on each side of the dew point, once both are known.
  double cold = std::numeric_limits<double>::quiet_NaN(), hot = cold;
  double Tprev = cold, Fprev = cold;
  bool lastWasSecant = false;
  for (;;) {
    if (passes >= options.maxPasses) return Stop(DewStop::PassBound, passes, liquidPasses);
    const Evaluation e = Evaluate(s, T, options, liquidPasses);
    ++passes;
    if (e.problem != DewStop::Converged) return Stop(e.problem, passes, liquidPasses);
    const double F = e.lnSum;
    if (std::abs(F) <= kDewTolerance) break;
    if (F > 0.0) {
      if (T >= kHottest) return Stop(DewStop::NoTemperature, passes, liquidPasses);
      cold = T;
    } else {
      hot = T;
    }

    double next;
    if (std::isnan(cold) || std::isnan(hot)) {
      next = std::min(Explore(T, F, e.slope, Tprev, Fprev, lowest), kHottest);
      if (F < 0.0 && next - lowest < 1e-9) {
        return Stop(lowest > 0.0 ? DewStop::NoTemperature : DewStop::AbsoluteZero, passes, liquidPasses);
      }
      lastWasSecant = false;
    } else {
      const bool stalled = lastWasSecant && std::isfinite(Fprev) && std::abs(F) > 0.5 * std::abs(Fprev);
      next = std::numeric_limits<double>::quiet_NaN();
      if (std::isfinite(F) && std::isfinite(Fprev) && F != Fprev) next = T - F * (T - Tprev) / (F - Fprev);
      lastWasSecant = !stalled && StrictlyBetween(next, cold, hot);
      if (!lastWasSecant) next = 0.5 * (cold + hot);
      // The sum changes sign between two neighbouring doubles: it jumps there.
      if (!StrictlyBetween(next, cold, hot)) return Stop(DewStop::Discontinuous, passes, liquidPasses);
    }
    Tprev = T;
    Fprev = F;
    T = next;
  }

  return Stop(DewStop::Converged, passes, liquidPasses);
}

}  // namespace

DewResult SolveDewTemp(MixtureState& s, const DewOptions& options) {
  if (s.NumCmpds < 1 || s.NumCmpds > kMaxCmpds) return Stop(DewStop::BadCompoundCount, 0, 0);
  if (!(s.SysPress > 0.0) || !std::isfinite(s.SysPress)) return Stop(DewStop::BadPressure, 0, 0);
  bool anyVapour = false;
  for (int i = 1; i <= s.NumCmpds; ++i) {
    if (!(s.VapVolFrac[i] >= 0.0) || !std::isfinite(s.VapVolFrac[i])) return Stop(DewStop::EmptyVapour, 0, 0);
    anyVapour = anyVapour || s.VapVolFrac[i] > 0.0;
  }
  if (!anyVapour) return Stop(DewStop::EmptyVapour, 0, 0);

  CalcVapMolFracFromVolFrac(s);
  for (int i = 1; i <= s.NumCmpds; ++i) s.LiqMolFrac[i] = s.VapMolFrac[i];
  const double lowest = LowestTemperature(s);
  double T = s.SysTemp;
  if (!std::isfinite(T) || !(T > lowest) || T > kHottest) T = std::max(298.0, lowest + 10.0);
  DewResult result = SolveFrom(s, options, T, 0, 0);
  // The root found belongs to the droplet the substitution settled on; another liquid
  // may already form from the vapour there. The dew point is the highest temperature at
  // which any liquid forms: from such a liquid the solve goes on upwards.
  for (int round = 0; result.converged() && options.anyLiquid && round < kMaxDewRounds; ++round) {
    const StabilityResult other = TestVapourSaturation(s, s.VapMolFrac, s.SysPress, s.SysTemp);
    result.liquidPasses += other.passes;
    if (other.stable) break;
    for (int i = 1; i <= s.NumCmpds; ++i) s.LiqMolFrac[i] = other.trial[i];
    const double from = s.SysTemp;
    result = SolveFrom(s, options, from, result.passes, result.liquidPasses);
    ++result.otherLiquids;
    if (result.converged() && !(s.SysTemp > from)) result.stop = DewStop::OtherLiquid;
    if (round + 1 == kMaxDewRounds && result.converged()) result.stop = DewStop::OtherLiquid;
  }
  if (!result.converged()) return result;
  CalcPartialPressures(s);
  // A compound whose vapour pressure or activity coefficient is not finite condenses to
  // no liquid: its partial pressure is its share of the vapour's, not 0 times infinity.
  for (int i = 1; i <= s.NumCmpds; ++i)
    if (Present(s, i) && !std::isfinite(s.Gamma[i] * s.PureVapPress[i]))
      s.VapPartPress[i] = s.VapMolFrac[i] * s.SysPress;
  CalcLiqVolFracFromMolFrac(s);
  return result;
}

}  // namespace morvath
