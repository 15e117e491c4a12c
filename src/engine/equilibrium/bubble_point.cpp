#include "engine/equilibrium/bubble_point.h"

#include <algorithm>
#include <boost/math/tools/toms748_solve.hpp>
#include <cmath>
#include <cstdint>

#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

bool WithinTolerance(double totalPress, double sysPress) {
  return std::abs((totalPress - sysPress) / sysPress) < kBubbleTolerance;
}

constexpr const char* kNoModel = "the activity model is unknown or not prepared";

double TotalPressure(const MixtureState& s) {
  double total = 0.0;
  for (int i = 1; i <= s.NumCmpds; ++i) total = total + s.VapPartPress[i];
  return total;
}

BubbleResult Stopped(BubbleStop stop, const char* why, int passes, int outerPasses) {
  BubbleResult r;
  r.stop = stop;
  r.message = std::string("Bubble point not found: ") + why;
  r.passes = passes;
  r.outerPasses = outerPasses;
  return r;
}

// ln(total / SysPress) at temperature T, with Gamma, PureVapPress and VapPartPress
// evaluated there.
double Balance(MixtureState& s, double T) {
  s.SysTemp = T;
  CalcGamma(s);
  CalcPureVapPress(s);
  CalcPartialPressures(s);
  return std::log(TotalPressure(s) / s.SysPress);
}

bool Resolved(double balance, double lo, double hi) {
  return std::abs(balance) <= kPreciseTolerance || std::abs(hi - lo) <= kPreciseTolerance * std::abs(hi);
}

// Safeguarded secant on the balance: secant steps from the scheme's temperature until
// the root is bracketed, then false position with the Illinois halving, falling back to
// bisection whenever a step would leave the bracket. Leaves the state at the returned
// temperature; false when no root is found.
bool PolishBubbleTemp(MixtureState& s, int& evaluations) {
  constexpr int kMaxEvaluations = 200;
  double a = s.SysTemp;
  double fa = Balance(s, a);
  evaluations = 1;
  if (!std::isfinite(fa)) return false;
  if (std::abs(fa) <= kPreciseTolerance) return true;
  // First trial: the scheme's own step, at least a millikelvin.
  double b = a - fa;
  if (std::abs(b - a) < 1e-3) b = a + (fa > 0 ? -1e-3 : 1e-3);
  double fb = Balance(s, b);
  ++evaluations;
  while ((fa > 0) == (fb > 0)) {
    if (!std::isfinite(fb) || evaluations >= kMaxEvaluations) return false;
    if (std::abs(fb) <= kPreciseTolerance) return true;
    // Extrapolate along the secant, by at least the last step and at most eight times it.
    const double last = b - a;
    double next = b - fb * last / (fb - fa);
    const double step = next - b;
    if (!std::isfinite(next) || step * last <= 0 || std::abs(step) < std::abs(last))
      next = b + last;
    else if (std::abs(step) > 8 * std::abs(last))
      next = b + 8 * last;
    a = b;
    fa = fb;
    b = next;
    fb = Balance(s, b);
    ++evaluations;
  }
  if (!std::isfinite(fb)) return false;
  int side = 0;  // which end stayed last time: the Illinois halving after two in a row
  for (;;) {
    const double lo = std::min(a, b), hi = std::max(a, b);
    double c = b - fb * (b - a) / (fb - fa);
    if (!(c > lo && c < hi)) c = lo + (hi - lo) / 2;
    if (!(c > lo && c < hi)) {
      // No double left between the ends: take the end nearer the root.
      const double end = std::abs(fa) < std::abs(fb) ? a : b;
      Balance(s, end);
      ++evaluations;
      return true;
    }
    const double fc = Balance(s, c);
    ++evaluations;
    if (!std::isfinite(fc)) return false;
    if ((fc > 0) == (fb > 0)) {
      b = c;
      fb = fc;
      if (side == -1) fa = fa / 2;
      side = -1;
    } else {
      a = c;
      fa = fc;
      if (side == +1) fb = fb / 2;
      side = +1;
    }
    if (Resolved(fc, a, b)) return true;  // the state is that of c
    if (evaluations >= kMaxEvaluations) return false;
  }
}

// The bubble balance of the stable liquid z (the state's LiqMolFrac) at T: one liquid
// or its two phases, whose activities are the same. Leaves the state at T with
// PureVapPress and VapPartPress evaluated and, for one liquid, its Gamma.
struct StableBalance {
  MixtureState& s;
  LiquidSplit split;
  int evaluations = 0;
  bool failed = false;

  double operator()(double T) {
    ++evaluations;
    s.SysTemp = T;
    CalcPureVapPress(s);
    const LiquidSplit previous = split;
    split = StableLiquid(s, s.LiqMolFrac, T, previous.twoLiquids() ? &previous : nullptr, false);
    if (split.stop == SplitStop::NotSettled || split.stop == SplitStop::PhasesNotFound) {
      failed = true;
      return std::nan("");
    }
    if (split.twoLiquids()) {
      for (int i = 1; i <= s.NumCmpds; ++i) s.VapPartPress[i] = split.activity[i] * s.PureVapPress[i];
    } else {
      CalcGamma(s);
      CalcPartialPressures(s);
    }
    const double balance = std::log(TotalPressure(s) / s.SysPress);
    if (!std::isfinite(balance)) failed = true;
    return balance;
  }
};

// -d(balance)/dT from the Antoine equations alone, weighted by the vapour's shares.
double AntoineSlope(const MixtureState& s) {
  const double total = TotalPressure(s);
  double slope = 0;
  for (int i = 1; i <= s.NumCmpds; ++i) {
    const CmpdRecord& c = s.Cmpds[i];
    const double celsius = (c.AntC + s.SysTemp) - kKelvinOffset;
    slope += (s.VapPartPress[i] / total) * std::log(10.0) * c.AntB / (celsius * celsius);
  }
  return slope;
}

struct TwoLiquidFailure {};

// The bubble temperature of a liquid that splits, from the one-liquid bubble point T0:
// the root of ln(sum_i a_i(T) Psat_i(T) / P), a_i the activities of the stable liquid at
// T (Newton steps on the Antoine slope until the root is bracketed, then TOMS 748 of
// Alefeld, Potra & Shi, ACM TOMS 21, 1995). Every evaluation finds the phases anew.
// False when it fails; the state is then at the last temperature tried.
bool SolveTwoLiquidRoot(MixtureState& s, BubbleResult& result) {
  constexpr int kMaxEvaluations = 200;
  constexpr double kMaxStep = 25.0;  // kelvin
  StableBalance balance{s, result.split};
  double T = s.SysTemp;
  double g = balance(T);
  double lo = std::nan(""), glo = 0, hi = std::nan(""), ghi = 0;
  while (!balance.failed && std::abs(g) > kTwoLiquidTolerance) {
    if (g < 0.0) {
      lo = T;
      glo = g;
    } else {
      hi = T;
      ghi = g;
    }
    if (!std::isnan(lo) && !std::isnan(hi)) break;
    if (balance.evaluations >= kMaxEvaluations) return false;
    const double slope = AntoineSlope(s);
    double step = slope > 0.0 ? -g / slope : (g < 0.0 ? kMaxStep : -kMaxStep);
    step = std::clamp(step, -kMaxStep, kMaxStep);
    if (T + step <= 0.0) step = -0.5 * T;
    T = T + step;
    g = balance(T);
  }
  if (balance.failed) {
    result.split = balance.split;
    result.splitPasses = balance.evaluations;
    return false;
  }
  if (std::abs(g) > kTwoLiquidTolerance) {
    std::uintmax_t iterations = kMaxEvaluations;
    double best = T, bestG = g;
    const auto f = [&](double t) {
      const double value = balance(t);
      if (balance.failed) throw TwoLiquidFailure{};
      if (std::abs(value) < std::abs(bestG)) {
        best = t;
        bestG = value;
      }
      return value;
    };
    try {
      boost::math::tools::toms748_solve(
          f, lo, hi, glo, ghi, [&](double, double) { return std::abs(bestG) <= kTwoLiquidTolerance; }, iterations);
    } catch (const TwoLiquidFailure&) {
      result.split = balance.split;
      result.splitPasses = balance.evaluations;
      return false;
    } catch (const std::exception&) {
    }
    if (!(std::abs(bestG) <= kTwoLiquidTolerance)) return false;
    if (s.SysTemp != best) balance(best);
  }
  result.split = balance.split;
  result.splitPasses += balance.evaluations;
  return true;
}

// The root, then the test of its phases for a third liquid; where that test finds a
// pair of lower energy, the root of that pair.
bool SolveTwoLiquidBubbleTemp(MixtureState& s, BubbleResult& result) {
  constexpr int kMaxPairs = 3;
  // The split it starts from screens the test for a third liquid at the root.
  const LiquidSplit start = result.split;
  for (int round = 0; round < kMaxPairs; ++round) {
    if (!SolveTwoLiquidRoot(s, result)) return false;
    if (!result.split.twoLiquids()) return true;
    const LiquidSplit confirmed =
        ConfirmedSplit(s, s.LiqMolFrac, s.SysTemp, result.split, round == 0 && start.twoLiquids() ? &start : nullptr);
    const bool samePair = confirmed.activity == result.split.activity;
    result.split = confirmed;
    if (samePair) {
      for (int i = 1; i <= s.NumCmpds; ++i)
        s.Gamma[i] = InLiquid(s.LiqMolFrac[i]) ? result.split.activity[i] / s.LiqMolFrac[i]
                                               : result.split.phases[0].gamma[i];
      return true;
    }
  }
  return false;
}

// A point without a bubble point keeps its pressure and liquid; every other column is NaN.
void BlankUnsolvedPoint(BinVLEData& table, int i) {
  const double none = std::nan("");
  table(i, 2) = none;
  for (int base : {3, 9})
    for (int c = base + 2; c <= base + 5; ++c) table(i, c) = none;
}

}  // namespace

// Bubble condition of modified Raoult's law, sum_i x_i g_i(T) Psat_i(T) = P, solved by
// successive substitution: T <- T + ln(P / sum) kelvin with g held fixed (inner loop),
// then g updated at the new T (outer loop), until |sum - P| / P < kBubbleTolerance.
BubbleResult SolveBubbleTemp(MixtureState& s, const BubbleOptions& options) {
  if (s.NumCmpds < 1 || s.NumCmpds > kMaxCmpds)
    return Stopped(BubbleStop::BadCompoundCount, "the number of compounds is not between 1 and 6", 0, 0);
  if (!(s.SysPress > 0.0) || !std::isfinite(s.SysPress))
    return Stopped(BubbleStop::BadPressure, "the pressure is not a positive number", 0, 0);
  bool anyLiquid = false;
  for (int i = 1; i <= s.NumCmpds; ++i) anyLiquid = anyLiquid || s.LiqVolFrac[i] != 0.0;
  if (!anyLiquid) return Stopped(BubbleStop::EmptyLiquid, "the liquid is empty", 0, 0);

  int passes = 0;
  int outerPasses = 0;
  CalcLiqMolFrac(s);
  // Along a distillation or a table whose last liquid split: the two-liquid solve from
  // there at once. Where the liquid is one again, the one-liquid scheme as always.
  if (options.liquidSplit && options.previousSplit != nullptr && options.previousSplit->twoLiquids() &&
      LiquidCanSplit(s) && std::isfinite(s.SysTemp) && s.SysTemp > 0.0) {
    const double start = s.SysTemp;
    BubbleResult warm;
    warm.stop = BubbleStop::Converged;
    warm.split = *options.previousSplit;
    if (SolveTwoLiquidBubbleTemp(s, warm) && warm.split.twoLiquids()) {
      CalcVapMolFrac(s);
      CalcVapVolFrac(s);
      return warm;
    }
    s.SysTemp = start;
  }
  double totalPress = 0.0;
  if (!CalcGamma(s)) return Stopped(BubbleStop::NoModel, kNoModel, passes, outerPasses);
  while (!WithinTolerance(totalPress, s.SysPress)) {
    while (!WithinTolerance(totalPress, s.SysPress)) {
      if (passes >= options.maxInnerPasses)
        return Stopped(BubbleStop::PassBound, "no convergence within the pass limit", passes, outerPasses);
      CalcPureVapPress(s);
      CalcPartialPressures(s);
      totalPress = TotalPressure(s);
      if (!(totalPress > 0.0) || !std::isfinite(totalPress))
        return Stopped(BubbleStop::NonFiniteTotal, "the total vapour pressure is zero, negative or not finite", passes,
                       outerPasses);
      s.SysTemp = s.SysTemp + std::log(s.SysPress / totalPress);
      ++passes;
    }
    if (!CalcGamma(s)) return Stopped(BubbleStop::NoModel, kNoModel, passes, outerPasses);
    CalcPartialPressures(s);
    totalPress = TotalPressure(s);
    ++outerPasses;
  }
  // The equations can balance below absolute zero (an Antoine C far too large, say);
  // no liquid boils there.
  if (!(s.SysTemp > 0.0))
    return Stopped(BubbleStop::AbsoluteZero, "the temperature fell to absolute zero or below", passes, outerPasses);
  int polishPasses = 0;
  if (options.precise) {
    const bool found = PolishBubbleTemp(s, polishPasses);
    if (!found || !(s.SysTemp > 0.0)) {
      BubbleResult r =
          Stopped(BubbleStop::PolishFailed, "the precise temperature could not be resolved", passes, outerPasses);
      r.polishPasses = polishPasses;
      return r;
    }
  }
  BubbleResult result;
  result.stop = BubbleStop::Converged;
  result.passes = passes;
  result.outerPasses = outerPasses;
  result.polishPasses = polishPasses;
  if (options.liquidSplit && LiquidCanSplit(s)) {
    // Kept also for a stable liquid: its screen serves the next solve close by.
    result.split = StableLiquid(s, s.LiqMolFrac, s.SysTemp, options.previousSplit);
    const SplitStop stop = result.split.stop;
    if (stop != SplitStop::Stable) {
      if (stop == SplitStop::NotSettled || stop == SplitStop::PhasesNotFound || !SolveTwoLiquidBubbleTemp(s, result)) {
        const char* why = SplitStopReason(result.split.stop);
        BubbleResult r = Stopped(BubbleStop::SplitUnsettled,
                                 *why ? why : "the bubble point of the two liquid phases was not found", passes,
                                 outerPasses);
        r.split = result.split;
        r.splitPasses = result.splitPasses;
        return r;
      }
    }
  }
  CalcVapMolFrac(s);
  CalcVapVolFrac(s);
  return result;
}

BinVLEResult CalcBinVLE(MixtureState& s, BinVLEData& table, const BubbleOptions& options) {
  BinVLEResult result;
  if (s.NumCmpds != 2) {
    result.notConverged = BinVLEData::kPoints;
    result.firstStop = BubbleStop::BadCompoundCount;
    result.firstMessage = "Binary VLE needs exactly two compounds";
    return result;
  }
  s.SysTemp = 298.0;
  // Each point's liquid test starts from the last point's.
  LiquidSplit last;
  BubbleOptions along = options;
  along.previousSplit = &last;
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    s.LiqVolFrac[1] = 0.005 * (i - 1);
    s.LiqVolFrac[2] = 1.0 - s.LiqVolFrac[1];
    const BubbleResult solve = SolveBubbleTemp(s, along);
    last = solve.split;
    table(i, 1) = s.SysPress;
    table(i, 2) = s.SysTemp - kKelvinOffset;
    for (int c = 1; c <= 2; ++c) {
      const int base = 3 + 6 * (c - 1);
      table(i, base + 0) = s.LiqVolFrac[c];
      table(i, base + 1) = s.LiqMolFrac[c];
      table(i, base + 2) = s.Gamma[c];
      table(i, base + 3) = s.PureVapPress[c];
      table(i, base + 4) = s.VapMolFrac[c];
      table(i, base + 5) = s.VapVolFrac[c];
    }
    if (!solve.converged()) {
      BlankUnsolvedPoint(table, i);
      if (result.notConverged == 0) {
        result.firstStop = solve.stop;
        result.firstMessage = solve.message;
      }
      ++result.notConverged;
      s.SysTemp = 298.0;
    } else if (solve.split.twoLiquids()) {
      AddSplitPoint(result.liquidRanges, i, solve.split, s);
    }
  }
  return result;
}

}  // namespace morvath
