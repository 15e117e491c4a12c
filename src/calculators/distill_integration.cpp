#include "calculators/distill_integration.h"

#include <cmath>

#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {

double ShotStepCount(double initVol, double finalVol, double stepVol) {
  // From 10 to 4 in steps of 2.5 the quotient is 2.4, so there are 2 whole steps.
  return std::floor((initVol - finalVol) / stepVol);
}

double ShotStepsTaken(double initVol, double finalVol, double stepVol) {
  const double whole = ShotStepCount(initVol, finalVol, stepVol);
  // In the same example 6 - 2 * 2.5 leaves 1, far above the tolerance, so a third, shorter step is
  // added.
  const double rest = (initVol - finalVol) - whole * stepVol;
  return rest > kShortStepTolerance * stepVol ? whole + 1 : whole;
}

void DistillIntegration::ResizeDistillArrays() {
  for (CmpdArray* a : {&RkFrac, &RkFrac2, &RkFrac3, &RkFrac4, &RkSlope1, &RkSlope2, &RkSlope3, &RkSlope4, &CumDistFrac})
    a->fill(0.0);
}

std::vector<TwoLiquidSpan> TwoLiquidSpans(const DistillTable& steps, const std::vector<PotLiquid>& liquid) {
  std::vector<TwoLiquidSpan> spans;
  bool two = false;
  for (int b = steps.FirstRow(); b <= steps.LastRow(); ++b) {
    const auto at = static_cast<std::size_t>(b - steps.FirstRow());
    if (at >= liquid.size() || liquid[at] == PotLiquid::Unknown) continue;
    const bool rowTwo = liquid[at] == PotLiquid::Two;
    if (rowTwo == two) continue;
    two = rowTwo;
    const double distilled = steps(b, DistillTable::kDistVolCol);
    if (two)
      spans.push_back({distilled, std::nan("")});
    else
      spans.back().to = distilled;
  }
  return spans;
}

bool DistillIntegration::Solve(MixtureState& s) {
  if (lastSolveFailed_) s.SysTemp = kShotStartTemp;
  // The last liquid, close by, starts this one's test: its split, or the screen of one liquid.
  BubbleOptions options = Bubble;
  if (!lastSolveFailed_) options.previousSplit = &lastSplit_;
  const BubbleResult r = SolveBubbleTemp(s, options);
  ++stats_.evaluations;
  lastSolveFailed_ = !r.converged();
  lastSplit_ = r.converged() ? r.split : LiquidSplit{};
  if (!r.converged()) {
    if (stats_.notConverged == 0) {
      stats_.firstFailedStep = step_;
      stats_.firstFailure = r.message;
    }
    ++stats_.notConverged;
  }
  return r.converged();
}

PotLiquid DistillIntegration::LastLiquid() const {
  if (lastSolveFailed_) return PotLiquid::Unknown;
  return lastSplit_.twoLiquids() ? PotLiquid::Two : PotLiquid::One;
}

void DistillIntegration::UseFractions(CmpdArray& frac, int n) {
  bool negative = false;
  for (int i = 1; i <= n; ++i) negative = negative || frac[i] < 0.0;
  // Without a negative entry the fractions stay exactly as they are, even if rounding has moved
  // their sum off 1. With one, -0.1, 0.5, 0.6 become 0, 0.4545, 0.5455.
  if (!negative) return;
  ++stats_.clampedFractions;
  double sum = 0.0;
  for (int i = 1; i <= n; ++i) {
    if (frac[i] < 0.0) frac[i] = 0.0;
    sum = sum + frac[i];
  }
  if (!(sum > 0.0) || !std::isfinite(sum)) return;  // nothing left to scale: the solver says so
  for (int i = 1; i <= n; ++i) frac[i] = frac[i] / sum;
}

bool DistillIntegration::CalcPotFracSlope(MixtureState& s, double t, const CmpdArray& potFrac, CmpdArray& slope) {
  const int n = StepCount(s);
  for (int i = 1; i <= n; ++i) s.LiqVolFrac[i] = potFrac[i];
  const bool converged = Solve(s);
  // The divisor is the pot volume left, as a share of the span: going from 10 to 4 it falls from
  // 1.667 at t = 0 to 0.667 at t = 1. It stays positive as long as FinalVol is above 0.
  for (int i = 1; i <= n; ++i) slope[i] = (s.LiqVolFrac[i] - s.VapVolFrac[i]) / (ShotVolRatio - t);
  return converged;
}

// Rayleigh's equation of a simple batch distillation (Phil. Mag. 4, 521, 1902) in volume
// fractions, over the share t of the shot distilled: dx_i/dt = (x_i - y_i) / (V_ratio - t),
// V_ratio = InitVol / (InitVol - FinalVol), y from the bubble point of x; classical RK4
// with h = 1 / NumSteps, negative fractions clamped to 0 at every stage.
DistillShotResult DistillIntegration::DistillShot(MixtureState& s) {
  stats_ = DistillShotResult{};
  const double whole = ShotStepCount(InitVol, FinalVol, StepVol);
  const double steps = ShotStepsTaken(InitVol, FinalVol, StepVol);
  if (!(whole >= 1.0 && steps <= kMaxDistillSteps)) {
    stats_.refusal = "the shot does not hold between 1 and 32767 integration steps";
    return stats_;
  }
  stats_.integrated = true;
  lastSolveFailed_ = false;
  step_ = 0;
  const int n = StepCount(s);

  const double span = InitVol - FinalVol;
  const bool shortLast = steps > whole;
  ShotVolRatio = InitVol / span;
  NumSteps = static_cast<std::int16_t>(steps);
  // The whole steps advance t by StepVol / span; a shorter last step takes the rest to 1.
  StepFrac = shortLast ? StepVol / span : 1.0 / NumSteps;
  StepTable.Reset(0, NumSteps + 1, n);
  RowSolved.assign(static_cast<std::size_t>(NumSteps) + 1, true);
  RowLiquid.assign(static_cast<std::size_t>(NumSteps) + 1, PotLiquid::Unknown);
  DistillTable& T = StepTable;
  constexpr int kPress = DistillTable::kPressureCol, kTemp = DistillTable::kPotTempCol;
  constexpr int kDist = DistillTable::kDistVolCol, kPot = DistillTable::kPotVolCol;

  T(0, kPot) = InitVol;
  T(0, kDist) = DistVol;
  for (int i = 1; i <= n; ++i) T(0, T.PotFracCol(i)) = s.LiqVolFrac[i];
  RowSolved[0] = Solve(s);
  RowLiquid[0] = LastLiquid();
  T(0, kPress) = s.SysPress;
  T(0, kTemp) = s.SysTemp - kKelvinOffset;
  for (int i = 1; i <= n; ++i) {
    T(0, T.DifDistFracCol(i)) = s.VapVolFrac[i];
    T(0, T.CumDistFracCol(i)) = CumDistFrac[i];
  }

  if (Progress != nullptr) Progress->total.store(NumSteps, std::memory_order_relaxed);
  for (int b = 1; b <= NumSteps; ++b) {
    if (Progress != nullptr) {
      Progress->done.store(b - 1, std::memory_order_relaxed);
      if (Progress->stop.load(std::memory_order_relaxed)) {
        stats_.cancelled = true;
        return stats_;
      }
    }
    step_ = b;
    ShotFrac = (b - 1) * StepFrac;
    const bool last = b == NumSteps;
    const double h = last && shortLast ? 1.0 - ShotFrac : StepFrac;
    // The last row stands at the final volume exactly, whatever the rounding of the steps.
    T(b, kPot) = last ? FinalVol : T(b - 1, kPot) - StepVol;
    const double stepVol = T(b - 1, kPot) - T(b, kPot);
    T(b, kDist) = T(b - 1, kDist) + stepVol;
    for (int i = 1; i <= n; ++i) RkFrac[i] = T(b - 1, T.PotFracCol(i));

    bool solved = CalcPotFracSlope(s, ShotFrac, RkFrac, RkSlope1);
    // The first stage solves the pot of the row before (row 0's the solve above did).
    if (b > 1) RowLiquid[static_cast<std::size_t>(b - 1)] = LastLiquid();
    T(b, kPress) = s.SysPress;
    T(b, kTemp) = s.SysTemp - kKelvinOffset;

    for (int i = 1; i <= n; ++i) RkFrac2[i] = RkFrac[i] + h * RkSlope1[i] / 2;
    UseFractions(RkFrac2, n);
    solved = CalcPotFracSlope(s, ShotFrac + h / 2, RkFrac2, RkSlope2) && solved;

    for (int i = 1; i <= n; ++i) RkFrac3[i] = RkFrac[i] + h * RkSlope2[i] / 2;
    UseFractions(RkFrac3, n);
    solved = CalcPotFracSlope(s, ShotFrac + h / 2, RkFrac3, RkSlope3) && solved;

    for (int i = 1; i <= n; ++i) RkFrac4[i] = RkFrac[i] + h * RkSlope3[i];
    UseFractions(RkFrac4, n);
    solved = CalcPotFracSlope(s, ShotFrac + h, RkFrac4, RkSlope4) && solved;

    CmpdArray next{};
    for (int i = 1; i <= n; ++i)
      next[i] = RkFrac[i] + h * (RkSlope1[i] + 2 * RkSlope2[i] + 2 * RkSlope3[i] + RkSlope4[i]) / 6;
    UseFractions(next, n);
    for (int i = 1; i <= n; ++i) T(b, T.PotFracCol(i)) = next[i];

    for (int i = 1; i <= n; ++i) {
      const int pot = T.PotFracCol(i), dif = T.DifDistFracCol(i), cum = T.CumDistFracCol(i);
      T(b, dif) = (T(b - 1, kPot) * T(b - 1, pot) - T(b, kPot) * T(b, pot)) / stepVol;
      T(b, cum) = (T(b - 1, kDist) * T(b - 1, cum) + stepVol * T(b, dif)) / T(b, kDist);
    }
    RowSolved[static_cast<std::size_t>(b)] = solved;
  }

  // The final pot's own temperature: one more bubble point, of the liquid left.
  step_ = NumSteps;
  for (int i = 1; i <= n; ++i) s.LiqVolFrac[i] = T(NumSteps, T.PotFracCol(i));
  const bool finalSolved = Solve(s);
  RowLiquid[static_cast<std::size_t>(NumSteps)] = LastLiquid();
  T(NumSteps, kTemp) = s.SysTemp - kKelvinOffset;
  RowSolved[static_cast<std::size_t>(NumSteps)] = RowSolved[static_cast<std::size_t>(NumSteps)] && finalSolved;

  DistVol = T(NumSteps, kDist);
  for (int i = 1; i <= n; ++i) CumDistFrac[i] = T(NumSteps, T.CumDistFracCol(i));
  return stats_;
}

}  // namespace morvath
