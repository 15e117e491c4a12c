#include "engine/equilibrium/liquid_split.h"

#include <algorithm>
#include <cmath>

#include "engine/mixture_pipeline.h"
#include "engine/models/activity_models.h"

namespace morvath {
namespace {

constexpr int kMaxStabilityPasses = 300;
constexpr int kMaxSplitPasses = 300;
// A trial nearer the liquid than this (largest difference of ln W and ln z) has fallen
// back onto it: that trial shows nothing.
constexpr double kTrivialTrial = 0.05;
// A stable liquid whose trials took longer than this to fall back onto it leaves no
// screen: D is nearly flat on their way, where a phase may form close by.
constexpr int kScreenTrivialPasses = 25;
// Distribution ratios this close to 1 make two phases that are one.
constexpr double kTrivialSplit = 1e-6;
// A trial's stationary point is reached when no ln W moves by more than this.
constexpr double kTrialSettled = 1e-10;
// The tolerance the split is solved to, inside kSplitActivityTolerance.
constexpr double kSplitSettled = 2e-11;
// Share of the others in a trial phase of one nearly pure compound.
constexpr double kTrialImpurity = 1e-3;
// A third phase must differ from both phases by this much (mole fraction).
constexpr double kDistinctPhase = 1e-4;

struct Present {
  int index[kMaxCmpds]{};
  int count = 0;
};

Present PresentCompounds(const MixtureState& s, const CmpdArray& z) {
  Present p;
  for (int i = 1; i <= StepCount(s); ++i)
    if (InLiquid(z[i])) p.index[p.count++] = i;
  return p;
}

// Michelsen's dominant-eigenvalue step: along the last step, as far as the ratio of the
// last two steps says a linear iteration would still go.
void Accelerate(const Present& p, CmpdArray& value, const CmpdArray& step, const CmpdArray& previousStep) {
  double across = 0, along = 0;
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    across += previousStep[i] * step[i];
    along += step[i] * step[i];
  }
  if (!(across > 0.0)) return;
  const double lambda = along / across;
  if (!(lambda > 0.0 && lambda < 0.95)) return;
  for (int k = 0; k < p.count; ++k) value[p.index[k]] += step[p.index[k]] * lambda / (1.0 - lambda);
}

double MaxDifference(const Present& p, const CmpdArray& a, const CmpdArray& b) {
  double most = 0;
  for (int k = 0; k < p.count; ++k) most = std::max(most, std::abs(a[p.index[k]] - b[p.index[k]]));
  return most;
}

struct TrialOutcome {
  double distance = 0;  // the lowest D met on the way
  bool settled = false;
  bool trivial = false;     // it fell back onto the liquid itself
  CmpdArray w{};            // where the lowest D was met
  double lastDistance = 0;  // D where it stopped
  CmpdArray last{};         // and that point
};

// One trial from ln W: successive substitution towards a stationary point of D.
TrialOutcome RunTrial(const MixtureState& s, const Present& p, double T, const CmpdArray& d, const CmpdArray* lnZ,
                      CmpdArray lnW, int& passes, int maxPasses = kMaxStabilityPasses) {
  TrialOutcome out;
  CmpdArray step{}, previousStep{}, gamma{}, w{};
  for (int pass = 1; pass <= maxPasses; ++pass) {
    double sum = 0;
    for (int k = 0; k < p.count; ++k) sum += std::exp(lnW[p.index[k]]);
    if (!(sum > 0.0) || !std::isfinite(sum)) return out;
    for (int k = 0; k < p.count; ++k) w[p.index[k]] = std::exp(lnW[p.index[k]]) / sum;
    if (!GammaAt(s, w, T, gamma)) return out;
    ++passes;
    double distance = 0, moved = 0;
    for (int k = 0; k < p.count; ++k) {
      const int i = p.index[k];
      const double lnGamma = std::log(gamma[i]);
      distance += w[i] * (std::log(w[i]) + lnGamma - d[i]);
      const double next = d[i] - lnGamma;
      previousStep[i] = step[i];
      step[i] = next - lnW[i];
      moved = std::max(moved, std::abs(step[i]));
      lnW[i] = next;
    }
    if (!std::isfinite(distance)) return out;
    if (distance < out.distance) {
      out.distance = distance;
      out.w = w;
    }
    out.lastDistance = distance;
    out.last = w;
    out.trivial = lnZ != nullptr && MaxDifference(p, lnW, *lnZ) <= kTrivialTrial;
    if (moved <= kTrialSettled || out.trivial) {
      out.settled = true;
      return out;
    }
    // Clearly below the plane: no need to walk on to the stationary point.
    if (out.distance < -1e-4 && pass >= 8) {
      out.settled = true;
      return out;
    }
    if (pass % 5 == 0) Accelerate(p, lnW, step, previousStep);
  }
  return out;
}

// Solves sum_i z_i (K_i - 1) / (1 + beta (K_i - 1)) = 0 for beta between the poles
// 1 / (1 - K_max) and 1 / (1 - K_min); false when all K lie on one side of 1.
bool RachfordRice(const Present& p, const CmpdArray& z, const CmpdArray& K, double& beta) {
  double kMin = K[p.index[0]], kMax = kMin;
  for (int k = 1; k < p.count; ++k) {
    kMin = std::min(kMin, K[p.index[k]]);
    kMax = std::max(kMax, K[p.index[k]]);
  }
  if (!(kMax > 1.0 && kMin < 1.0)) return false;
  double lo = 1.0 / (1.0 - kMax), hi = 1.0 / (1.0 - kMin);
  const auto f = [&](double b, double& slope) {
    double value = 0;
    slope = 0;
    for (int k = 0; k < p.count; ++k) {
      const int i = p.index[k];
      const double t = (K[i] - 1.0) / (1.0 + b * (K[i] - 1.0));
      value += z[i] * t;
      slope -= z[i] * t * t;
    }
    return value;
  };
  double b = std::clamp(beta, lo, hi);
  if (!(b > lo && b < hi)) b = 0.5 * (lo + hi);
  for (int pass = 0; pass < 200; ++pass) {
    double slope = 0;
    const double value = f(b, slope);
    if (value == 0.0) break;
    if (value > 0.0)
      lo = b;
    else
      hi = b;
    double next = b - value / slope;
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (next == b || hi - lo <= 1e-16 * std::max(1.0, std::abs(b))) {
      b = next;
      break;
    }
    b = next;
  }
  beta = b;
  return std::isfinite(beta);
}

// The two phases a and b, beta the share of b, as a split: phase 1 is the phase richer
// in the first present compound.
LiquidSplit Assembled(const MixtureState& s, const Present& p, const CmpdArray& z, const CmpdArray& xa,
                      const CmpdArray& ga, const CmpdArray& xb, const CmpdArray& gb, double beta) {
  LiquidSplit split;
  const bool aFirst = xa[p.index[0]] >= xb[p.index[0]];
  split.share = aFirst ? 1.0 - beta : beta;
  split.phases[0] = {aFirst ? xa : xb, aFirst ? ga : gb};
  split.phases[1] = {aFirst ? xb : xa, aFirst ? gb : ga};
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    split.activity[i] = split.phases[0].x[i] * split.phases[0].gamma[i];
  }
  // Absent compounds keep the coefficient at infinite dilution in phase 1.
  for (int i = 1; i <= StepCount(s); ++i)
    if (!InLiquid(z[i])) split.phases[0].gamma[i] = split.phases[1].gamma[i] = split.phases[0].gamma[i];
  split.stop = SplitStop::Split;
  return split;
}

// The Gibbs energy of the liquid z split into phase b of moles v (per mole of liquid)
// and phase a of z - v, over RT, and its gradient g_i = ln(x_i gamma_i)(b) - ln(x_i
// gamma_i)(a), which vanishes where the phases' activities are equal.
struct GibbsPoint {
  bool valid = false;
  double energy = 0;
  CmpdArray gradient{}, xa{}, xb{}, ga{}, gb{};
  double beta = 0;
};

GibbsPoint GibbsAt(const MixtureState& s, const Present& p, const CmpdArray& z, double T, const CmpdArray& v,
                   int& passes) {
  GibbsPoint g;
  double nb = 0, na = 0;
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    if (!(v[i] > 0.0 && v[i] < z[i])) return g;
    nb += v[i];
    na += z[i] - v[i];
  }
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    g.xb[i] = v[i] / nb;
    g.xa[i] = (z[i] - v[i]) / na;
  }
  if (!GammaAt(s, g.xa, T, g.ga) || !GammaAt(s, g.xb, T, g.gb)) return g;
  passes += 2;
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    const double muA = std::log(g.xa[i] * g.ga[i]), muB = std::log(g.xb[i] * g.gb[i]);
    g.energy += (z[i] - v[i]) * muA + v[i] * muB;
    g.gradient[i] = muB - muA;
  }
  g.beta = nb / (na + nb);
  g.valid = std::isfinite(g.energy);
  return g;
}

// Solves (H + mu I) d = -g by Cholesky, raising mu until H + mu I is positive definite.
bool NewtonStep(const Present& p, const double (&H)[kMaxCmpds][kMaxCmpds], const CmpdArray& g, CmpdArray& d) {
  const int m = p.count;
  double scale = 0;
  for (int a = 0; a < m; ++a) scale = std::max(scale, std::abs(H[a][a]));
  for (double mu = 0; mu <= 1e6 * (scale + 1); mu = mu == 0 ? 1e-10 * (scale + 1) : mu * 10) {
    double L[kMaxCmpds][kMaxCmpds]{};
    bool definite = true;
    for (int a = 0; a < m && definite; ++a)
      for (int b = 0; b <= a; ++b) {
        double sum = H[a][b] + (a == b ? mu : 0.0);
        for (int c = 0; c < b; ++c) sum -= L[a][c] * L[b][c];
        if (a == b) {
          if (!(sum > 0.0)) {
            definite = false;
            break;
          }
          L[a][a] = std::sqrt(sum);
        } else {
          L[a][b] = sum / L[b][b];
        }
      }
    if (!definite) continue;
    double y[kMaxCmpds]{};
    for (int a = 0; a < m; ++a) {
      double sum = -g[p.index[a]];
      for (int c = 0; c < a; ++c) sum -= L[a][c] * y[c];
      y[a] = sum / L[a][a];
    }
    for (int a = m - 1; a >= 0; --a) {
      double sum = y[a];
      for (int c = a + 1; c < m; ++c) sum -= L[c][a] * d[p.index[c]];
      d[p.index[a]] = sum / L[a][a];
    }
    return true;
  }
  return false;
}

// The split as the minimum of the Gibbs energy, by Newton steps on the moles of phase b
// (Hessian by differences of the gradient, a line search that lowers the energy and
// keeps every amount inside (0, z_i)), from phase b a small amount of the trial w
// (Michelsen & Mollerup, Thermodynamic Models: Fundamentals and Computational Aspects,
// 2nd ed., ch. 10). For what successive substitution does not settle.
LiquidSplit SplitByGibbs(const MixtureState& s, const Present& p, const CmpdArray& z, double T, const CmpdArray& w) {
  constexpr int kMaxNewtonSteps = 100;
  LiquidSplit split;
  split.stop = SplitStop::NotSettled;
  double room = 1.0;
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    if (w[i] > 0.0) room = std::min(room, z[i] / w[i]);
  }
  CmpdArray v{};
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    v[i] = std::clamp(0.5 * room * w[i], 1e-3 * z[i], (1 - 1e-3) * z[i]);
  }
  GibbsPoint at = GibbsAt(s, p, z, T, v, split.passes);
  for (int step = 0; step < kMaxNewtonSteps && at.valid; ++step) {
    double largest = 0;
    for (int k = 0; k < p.count; ++k) largest = std::max(largest, std::abs(at.gradient[p.index[k]]));
    if (largest <= kSplitSettled) {
      double apart = 0;
      for (int k = 0; k < p.count; ++k) apart = std::max(apart, std::abs(at.xa[p.index[k]] - at.xb[p.index[k]]));
      if (!(apart > kTrivialSplit)) {
        split.stop = SplitStop::PhasesNotFound;
        return split;
      }
      const int passes = split.passes;
      split = Assembled(s, p, z, at.xa, at.ga, at.xb, at.gb, at.beta);
      split.passes = passes;
      return split;
    }
    double H[kMaxCmpds][kMaxCmpds]{};
    for (int b = 0; b < p.count; ++b) {
      const int j = p.index[b];
      const double h = 1e-7 * std::min(v[j], z[j] - v[j]);
      CmpdArray moved = v;
      moved[j] += h;
      const GibbsPoint near = GibbsAt(s, p, z, T, moved, split.passes);
      if (!near.valid) return split;
      for (int a = 0; a < p.count; ++a) H[a][b] = (near.gradient[p.index[a]] - at.gradient[p.index[a]]) / h;
    }
    for (int a = 0; a < p.count; ++a)
      for (int b = 0; b < a; ++b) H[a][b] = H[b][a] = 0.5 * (H[a][b] + H[b][a]);
    CmpdArray d{};
    if (!NewtonStep(p, H, at.gradient, d)) return split;
    double alpha = 1.0, slope = 0;
    for (int k = 0; k < p.count; ++k) {
      const int i = p.index[k];
      slope += at.gradient[i] * d[i];
      if (d[i] < 0.0) alpha = std::min(alpha, 0.99 * v[i] / -d[i]);
      if (d[i] > 0.0) alpha = std::min(alpha, 0.99 * (z[i] - v[i]) / d[i]);
    }
    GibbsPoint next;
    CmpdArray trial{};
    for (int tries = 0; tries < 40; ++tries, alpha *= 0.5) {
      for (int k = 0; k < p.count; ++k) trial[p.index[k]] = v[p.index[k]] + alpha * d[p.index[k]];
      next = GibbsAt(s, p, z, T, trial, split.passes);
      // Near the minimum the energy changes below its rounding: the gradient decides.
      if (next.valid && (next.energy <= at.energy + 1e-4 * alpha * slope ||
                         std::abs(next.energy - at.energy) <= 1e-14 * std::abs(at.energy)))
        break;
      next.valid = false;
    }
    if (!next.valid) return split;
    v = trial;
    at = next;
  }
  return split;
}

// The split from the distribution ratios ln K_i = ln gamma_i(a) - ln gamma_i(b),
// beta the share of phase b.
LiquidSplit SplitFrom(const MixtureState& s, const Present& p, const CmpdArray& z, double T, CmpdArray lnK) {
  LiquidSplit split;
  split.stop = SplitStop::NotSettled;
  CmpdArray K{}, xa{}, xb{}, ga{}, gb{}, step{}, previousStep{};
  double beta = 0.5;
  for (int pass = 1; pass <= kMaxSplitPasses; ++pass) {
    double most = 0;
    for (int k = 0; k < p.count; ++k) {
      const int i = p.index[k];
      K[i] = std::exp(lnK[i]);
      most = std::max(most, std::abs(lnK[i]));
    }
    if (!(most > kTrivialSplit) || !RachfordRice(p, z, K, beta)) {
      split.stop = SplitStop::PhasesNotFound;
      return split;
    }
    double sumA = 0, sumB = 0;
    for (int k = 0; k < p.count; ++k) {
      const int i = p.index[k];
      xa[i] = z[i] / (1.0 + beta * (K[i] - 1.0));
      xb[i] = K[i] * xa[i];
      sumA += xa[i];
      sumB += xb[i];
    }
    for (int k = 0; k < p.count; ++k) {
      xa[p.index[k]] /= sumA;
      xb[p.index[k]] /= sumB;
    }
    if (!GammaAt(s, xa, T, ga) || !GammaAt(s, xb, T, gb)) return split;
    split.passes += 2;
    double moved = 0;
    for (int k = 0; k < p.count; ++k) {
      const int i = p.index[k];
      const double next = std::log(ga[i]) - std::log(gb[i]);
      if (!std::isfinite(next)) return split;
      previousStep[i] = step[i];
      step[i] = next - lnK[i];
      moved = std::max(moved, std::abs(step[i]));
      lnK[i] = next;
    }
    if (moved <= kSplitSettled) {
      if (!(beta > 0.0 && beta < 1.0)) {
        split.stop = SplitStop::PhasesNotFound;
        return split;
      }
      const int passes = split.passes;
      split = Assembled(s, p, z, xa, ga, xb, gb, beta);
      split.passes = passes;
      return split;
    }
    if (pass % 5 == 0) Accelerate(p, lnK, step, previousStep);
  }
  return split;
}

// The trials from each compound nearly pure against the plane d. With `record`, what a
// stable liquid's screen needs of it; a stationary point at `otherPhase` (the other
// liquid of a split, where D is 0) is left out of it.
StabilityResult TestPlane(const MixtureState& s, const Present& p, const CmpdArray& d, const CmpdArray* lnZ, double T,
                          StabilityScreen* record = nullptr, const CmpdArray* otherPhase = nullptr) {
  StabilityResult result;
  StabilityScreen screen;
  bool slowFallback = false, tooManyPoints = false;
  for (int trial = 0; trial < p.count; ++trial) {
    CmpdArray lnW{};
    const double other = kTrialImpurity / (p.count - 1);
    for (int k = 0; k < p.count; ++k) {
      const int i = p.index[k];
      lnW[i] = std::log(k == trial ? 1.0 - kTrialImpurity : other);
    }
    const int before = result.passes;
    const TrialOutcome outcome = RunTrial(s, p, T, d, lnZ, lnW, result.passes);
    result.settled = result.settled && outcome.settled;
    if (outcome.distance < result.distance) {
      result.distance = outcome.distance;
      result.trial = outcome.w;
    }
    // A trial slow to fall back onto the liquid crossed a nearly flat D: a phase that may
    // form close by, which no screen could follow.
    if (outcome.trivial && result.passes - before > kScreenTrivialPasses) slowFallback = true;
    const bool atOther = otherPhase != nullptr && MaxDifference(p, outcome.last, *otherPhase) <= kDistinctPhase;
    if (outcome.settled && !outcome.trivial && !atOther) {
      if (screen.count == StabilityScreen::kMostPoints) {
        tooManyPoints = true;
      } else {
        screen.w[static_cast<std::size_t>(screen.count)] = outcome.last;
        screen.distance[static_cast<std::size_t>(screen.count)] = outcome.lastDistance;
        ++screen.count;
      }
    }
  }
  result.stable = !(result.distance < -kInstabilityTolerance);
  if (record != nullptr) {
    screen.valid = result.stable && result.settled && !slowFallback && !tooManyPoints;
    *record = screen;
  }
  return result;
}

// The plane of the liquid z: d_i = ln z_i + ln gamma_i(z); false when it is not finite.
bool LiquidPlane(const MixtureState& s, const Present& p, const CmpdArray& z, double T, CmpdArray& d, CmpdArray& lnZ) {
  CmpdArray gamma{};
  if (!GammaAt(s, z, T, gamma)) return false;
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    lnZ[i] = std::log(z[i]);
    d[i] = lnZ[i] + std::log(gamma[i]);
    if (!std::isfinite(d[i])) return false;
  }
  return true;
}

// The full test of the liquid z at T (see TestLiquidStability), recording its screen.
StabilityResult FullTest(const MixtureState& s, const CmpdArray& z, double T, StabilityScreen* record,
                         const CmpdArray* otherPhase = nullptr) {
  StabilityResult result;
  if (!LiquidCanSplit(s)) return result;
  const Present p = PresentCompounds(s, z);
  if (p.count < 2) return result;
  CmpdArray d{}, lnZ{};
  if (!LiquidPlane(s, p, z, T, d, lnZ)) {
    result.settled = false;
    return result;
  }
  StabilityScreen screen;
  result = TestPlane(s, p, d, &lnZ, T, record != nullptr ? &screen : nullptr, otherPhase);
  if (record != nullptr) {
    screen.T = T;
    screen.z = z;
    *record = screen;
  }
  ++result.passes;
  return result;
}

// Whether the screen of a stable liquid close by still shows z stable at T (see
// StableLiquid); false: make the full test.
bool ScreenShowsNothing(const MixtureState& s, const Present& p, const CmpdArray& z, double T,
                        const StabilityScreen& screen, int& passes) {
  if (!screen.valid || !(std::abs(T - screen.T) <= kScreenTemperature)) return false;
  for (int i = 1; i <= StepCount(s); ++i)
    if (InLiquid(z[i]) != InLiquid(screen.z[i]) || !(std::abs(z[i] - screen.z[i]) <= kScreenComposition)) return false;
  if (screen.count == 0) return true;
  CmpdArray d{}, lnZ{};
  ++passes;
  if (!LiquidPlane(s, p, z, T, d, lnZ)) return false;
  for (int k = 0; k < screen.count; ++k) {
    CmpdArray lnW{};
    for (int j = 0; j < p.count; ++j) lnW[p.index[j]] = std::log(screen.w[static_cast<std::size_t>(k)][p.index[j]]);
    const TrialOutcome outcome = RunTrial(s, p, T, d, &lnZ, lnW, passes, kScreenPasses);
    if (outcome.trivial || outcome.distance < -kInstabilityTolerance ||
        !(outcome.lastDistance > 0.5 * screen.distance[static_cast<std::size_t>(k)]))
      return false;
  }
  return true;
}

// The split of z from a trial phase w: successive substitution from K_i = gamma_i(z) /
// gamma_i(w), the Gibbs minimisation where that does not settle.
LiquidSplit SplitFromTrial(const MixtureState& s, const Present& p, const CmpdArray& z, double T, const CmpdArray& w) {
  CmpdArray gz{}, gw{}, lnK{};
  LiquidSplit split;
  split.stop = SplitStop::NotSettled;
  if (!GammaAt(s, z, T, gz) || !GammaAt(s, w, T, gw)) return split;
  // Phase a starts as the liquid itself, phase b as the trial.
  for (int k = 0; k < p.count; ++k) lnK[p.index[k]] = std::log(gz[p.index[k]]) - std::log(gw[p.index[k]]);
  split = SplitFrom(s, p, z, T, lnK);
  split.passes += 2;
  if (!split.twoLiquids()) {
    const int passes = split.passes;
    split = SplitByGibbs(s, p, z, T, w);
    split.passes += passes;
  }
  return split;
}

// The Gibbs energy over RT of a split liquid: sum_i z_i ln a_i, as its phases share the
// activities.
double SplitEnergy(const Present& p, const CmpdArray& z, const LiquidSplit& split) {
  double energy = 0;
  for (int k = 0; k < p.count; ++k) energy += z[p.index[k]] * std::log(split.activity[p.index[k]]);
  return energy;
}

// A split whose phase a trial still shows unstable may be the wrong pair: the liquid
// is split again from that trial and the pair of lower energy kept. Only when no pair
// is stable do three liquids remain. Both phases share one tangent plane, so testing
// one serves for both.
LiquidSplit Finished(const MixtureState& s, const CmpdArray& z, LiquidSplit split, double T,
                     const LiquidSplit* previous = nullptr) {
  constexpr int kMaxPairs = 4;
  const Present p = PresentCompounds(s, z);
  for (int round = 0; split.stop == SplitStop::Split; ++round) {
    const Present q = PresentCompounds(s, split.phases[0].x);
    // A split close by screens phase 1 as StableLiquid screens a liquid, from its own
    // test of phase 1.
    if (round == 0 && previous != nullptr && previous->twoLiquids() &&
        ScreenShowsNothing(s, q, split.phases[0].x, T, previous->screen, split.passes)) {
      split.screen = previous->screen;
      return split;
    }
    StabilityScreen screen;
    const StabilityResult third = FullTest(s, split.phases[0].x, T, &screen, &split.phases[1].x);
    split.passes += third.passes;
    if (third.stable) {
      split.screen = screen;
      return split;
    }
    if (MaxDifference(q, third.trial, split.phases[1].x) <= kDistinctPhase ||
        MaxDifference(q, third.trial, split.phases[0].x) <= kDistinctPhase)
      return split;
    LiquidSplit other = round < kMaxPairs ? SplitFromTrial(s, p, z, T, third.trial) : LiquidSplit{};
    if (other.twoLiquids() && SplitEnergy(p, z, other) < SplitEnergy(p, z, split)) {
      other.passes += split.passes;
      split = other;
      continue;
    }
    split.stop = SplitStop::ThreeLiquids;
  }
  return split;
}

}  // namespace

bool LiquidCanSplit(const MixtureState& s) {
  const std::optional<ActivityModel> model = ActivityModelNamed(s.ThermoModel);
  return model && *model != ActivityModel::Ideal && s.Models != nullptr && StepCount(s) >= 2;
}

bool GammaAt(const MixtureState& s, const CmpdArray& x, double T, CmpdArray& gamma) {
  const std::optional<ActivityModel> model = ActivityModelNamed(s.ThermoModel);
  const int n = StepCount(s);
  if (model == ActivityModel::Ideal) {
    for (int i = 1; i <= n; ++i) gamma[i] = 1.0;
    return true;
  }
  if (!model || s.Models == nullptr) return false;
  CmpdArray mole = x;
  if (*model == ActivityModel::Unifac)
    s.Models->unifac.UnifacGamma(mole, T, gamma);
  else
    s.Models->nrtl.NrtlGamma(mole, T, gamma);
  return true;
}

StabilityResult TestLiquidStability(const MixtureState& s, const CmpdArray& z, double T) {
  return FullTest(s, z, T, nullptr);
}

StabilityResult TestVapourSaturation(const MixtureState& s, const CmpdArray& y, double P, double T) {
  StabilityResult result;
  const Present p = PresentCompounds(s, y);
  if (!LiquidCanSplit(s) || p.count < 2) return result;
  CmpdArray d{};
  for (int k = 0; k < p.count; ++k) {
    const int i = p.index[k];
    d[i] = std::log(y[i] * P / s.PureVapPress[i]);
    if (!std::isfinite(d[i])) {
      result.settled = false;
      return result;
    }
  }
  return TestPlane(s, p, d, nullptr, T);
}

LiquidSplit ConfirmedSplit(const MixtureState& s, const CmpdArray& z, double T, const LiquidSplit& split,
                           const LiquidSplit* previous) {
  return split.stop == SplitStop::Split ? Finished(s, z, split, T, previous) : split;
}

LiquidSplit StableLiquid(const MixtureState& s, const CmpdArray& z, double T, const LiquidSplit* previous) {
  return StableLiquid(s, z, T, previous, true);
}

LiquidSplit StableLiquid(const MixtureState& s, const CmpdArray& z, double T, const LiquidSplit* previous,
                         bool thirdLiquidTest) {
  LiquidSplit result;
  if (!LiquidCanSplit(s)) return result;
  const Present p = PresentCompounds(s, z);
  if (p.count < 2) return result;
  int passes = 0;
  if (previous != nullptr && previous->twoLiquids()) {
    CmpdArray lnK{};
    for (int k = 0; k < p.count; ++k) {
      const int i = p.index[k];
      lnK[i] = std::log(previous->phases[0].gamma[i]) - std::log(previous->phases[1].gamma[i]);
    }
    const LiquidSplit warm = SplitFrom(s, p, z, T, lnK);
    if (warm.twoLiquids()) return thirdLiquidTest ? Finished(s, z, warm, T, previous) : warm;
    passes += warm.passes;
  } else if (previous != nullptr && previous->stop == SplitStop::Stable &&
             ScreenShowsNothing(s, p, z, T, previous->screen, passes)) {
    result.screen = previous->screen;
    result.passes = passes;
    return result;
  }
  const StabilityResult stability = FullTest(s, z, T, &result.screen);
  if (!stability.settled && stability.passes == 0) {
    result.stop = SplitStop::NotSettled;
    return result;
  }
  passes += stability.passes;
  if (stability.stable) {
    result.passes = passes;
    return result;
  }
  LiquidSplit split = SplitFromTrial(s, p, z, T, stability.trial);
  split.passes += passes;
  return thirdLiquidTest ? Finished(s, z, split, T) : split;
}

LiquidSplit ApplyLiquidSplit(MixtureState& s, const LiquidSplit* previous) {
  LiquidSplit split = StableLiquid(s, s.LiqMolFrac, s.SysTemp, previous);
  if (!split.twoLiquids()) return split;
  for (int i = 1; i <= StepCount(s); ++i) {
    if (InLiquid(s.LiqMolFrac[i])) {
      s.Gamma[i] = split.activity[i] / s.LiqMolFrac[i];
      s.VapPartPress[i] = split.activity[i] * s.PureVapPress[i];
    } else {
      s.Gamma[i] = split.phases[0].gamma[i];
      s.VapPartPress[i] = 0.0;
    }
  }
  return split;
}

const char* SplitStopReason(SplitStop stop) {
  switch (stop) {
    case SplitStop::Stable:
    case SplitStop::Split: return "";
    case SplitStop::ThreeLiquids: return "a third liquid phase would form, which is not computed";
    case SplitStop::NotSettled: return "the two liquid phases did not settle";
    case SplitStop::PhasesNotFound: return "the liquid is unstable, but its two phases were not found";
  }
  return "an unknown reason";
}

}  // namespace morvath
