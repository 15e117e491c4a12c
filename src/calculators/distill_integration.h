#pragma once
// One shot of a simple batch (differential) distillation at constant pressure: the pot
// liquid is boiled down from InitVol to FinalVol, integrating the pot volume fractions
// with the classical fourth-order Runge-Kutta method over t = 0 .. 1 in NumSteps equal
// parts, one bubble point per evaluation. The members are the module's state: the
// caller sets the inputs, ResizeDistillArrays starts a run, DistillShot integrates a
// shot, and DistVol and CumDistFrac carry over from shot to shot.
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "calculators/work_progress.h"

#include "calculators/distill_table.h"
#include "engine/cmpd_record.h"
#include "engine/equilibrium/bubble_point.h"
#include "engine/mixture_state.h"

namespace morvath {

// The largest shot NumSteps can hold.
constexpr int kMaxDistillSteps = 32767;

// A remainder of the span below this share of a step is no step of its own (it is
// rounding), and the last whole step takes it.
constexpr double kShortStepTolerance = 1e-9;

// (InitVol - FinalVol) / StepVol rounded down: the whole steps of a shot, at least 1.
double ShotStepCount(double initVol, double finalVol, double stepVol);
// The steps a shot takes: the whole steps, and one shorter last step for a remainder of
// the span; at most kMaxDistillSteps.
double ShotStepsTaken(double initVol, double finalVol, double stepVol);

// What the bubble point of a row's pot liquid found it to be.
enum class PotLiquid : std::uint8_t {
  Unknown,  // its bubble point was not found
  One,      // one liquid phase
  Two       // two liquid phases
};

// A stretch of a run in which the pot is two liquid phases, in litres distilled: from the
// row where it first is, to the first row after it whose pot is one liquid again (NaN
// while the pot is still two liquids at the last row). A row of unknown pot leaves the
// stretch as it is.
struct TwoLiquidSpan {
  double from = 0;
  double to = 0;
  bool Ends() const { return !std::isnan(to); }
};

// The stretches of the rows of steps (rows from steps.FirstRow(), in the order distilled),
// liquid holding one entry per row.
std::vector<TwoLiquidSpan> TwoLiquidSpans(const DistillTable& steps, const std::vector<PotLiquid>& liquid);

struct DistillShotResult {
  bool integrated = false;             // false: refused, nothing changed (see refusal)
  std::optional<std::string> refusal;  // why the shot was refused
  int evaluations = 0;                 // bubble points solved (4 NumSteps + 2)
  int notConverged = 0;                // of them, those that did not converge
  int firstFailedStep = -1;            // step of the first one (0: the starting liquid), -1 none
  std::string firstFailure;            // the solver's message for it
  int clampedFractions = 0;            // stage inputs or step results that held a negative fraction
  bool cancelled = false;              // stopped on request before its last step; the tables are part-filled
};

class DistillIntegration {
public:
  // Where a shot reports its steps done, and is asked to stop; none when null.
  WorkProgress* Progress = nullptr;
  // Inputs set by the caller.
  double InitVol = 0;
  double FinalVol = 0;
  double StepVol = 0;
  // Carried over between the shots of a run; the caller sets DistVol to 0 before the first.
  double DistVol = 0;
  CmpdArray CumDistFrac{};

  // Left by DistillShot.
  std::int16_t NumSteps = 0;
  double StepFrac = 0;
  double ShotVolRatio = 0;
  double ShotFrac = 0;
  DistillTable StepTable;
  // Per row of StepTable: every bubble point that went into the row converged.
  std::vector<bool> RowSolved;
  // Per row of StepTable: what the row's own pot liquid is at its bubble point.
  std::vector<PotLiquid> RowLiquid;

  // Work arrays of the Runge-Kutta steps.
  CmpdArray RkFrac{}, RkFrac2{}, RkFrac3{}, RkFrac4{};
  CmpdArray RkSlope1{}, RkSlope2{}, RkSlope3{}, RkSlope4{};

  BubbleOptions Bubble;

  // Zeroes the work arrays and CumDistFrac; once at the start of a run.
  void ResizeDistillArrays();

  // Integrates one shot. Needs LiqVolFrac (the starting pot), SysPress, SysTemp (the
  // first guess), the prepared model, InitVol > FinalVol > 0 and StepVol > 0. A shot
  // without one whole step, or of more than kMaxDistillSteps steps, is refused before
  // anything changes. Steps of StepVol, then a shorter one for the rest, take the pot to
  // FinalVol exactly; the last row's temperature is the bubble point of the final pot
  // liquid, and the state is left at that bubble point. A pot fraction below 0 (near
  // the exhaustion of a compound) is taken as 0 and the fractions scaled back to a sum
  // of 1 before they are used.
  DistillShotResult DistillShot(MixtureState& s);

  // One evaluation at t: the liquid of potFrac[1..N] is brought to its bubble point
  // and slope(i) = (LiqVolFrac(i) - VapVolFrac(i)) / (ShotVolRatio - t). Returns
  // whether the bubble point converged.
  bool CalcPotFracSlope(MixtureState& s, double t, const CmpdArray& potFrac, CmpdArray& slope);

private:
  // Solves the bubble point of the current liquid and counts it for the shot. A solve
  // after one that failed starts again from the first guess, not from wherever the
  // failure left SysTemp; its test of the liquid starts from the last one (StableLiquid).
  bool Solve(MixtureState& s);
  // What the last solve found the liquid to be.
  PotLiquid LastLiquid() const;
  // Clamps a stage input or step result (see DistillShot) and counts it.
  void UseFractions(CmpdArray& frac, int n);

  DistillShotResult stats_;
  int step_ = 0;  // the step being integrated, for the failure report
  bool lastSolveFailed_ = false;
  LiquidSplit lastSplit_;  // the liquid of the last solve that converged
};

// The first guess of the bubble-point search before every shot, kelvin.
constexpr double kShotStartTemp = 300.0;

}  // namespace morvath
