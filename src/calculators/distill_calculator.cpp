#include "calculators/distill_calculator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/standard_calculator.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

std::string ShotName(int k) { return k == 0 ? "the Initial shot" : "Shot " + std::to_string(k); }

bool Positive(double v) { return v > 0 && std::isfinite(v); }

void RequireShot(int k, int first, const char* what) {
  if (k < first || k >= kDistillShots)
    throw std::out_of_range(std::string(what) + ": shot " + std::to_string(first) + " .. 4 only");
}

}  // namespace

std::string TwoLiquidsFromLine(double distilled) {
  return "Two liquid phases in the pot from " + FormatNumber(distilled, "###0.00") + " L distilled";
}

std::string OneLiquidAgainLine(double distilled) {
  return "One liquid phase again from " + FormatNumber(distilled, "###0.00") + " L distilled";
}

// Relies on Added1 .. Added4 standing in a row in DistillField: k = 3 gives Added1 + 2, which is
// Added3.
DistillField ChargeField(int k) {
  RequireShot(k, 0, "charge fields");
  return k == 0 ? DistillField::InitialCharge
                : static_cast<DistillField>(static_cast<int>(DistillField::Added1) + k - 1);
}

const CmpdTexts& DistillInputs::Charge(int k) const {
  RequireShot(k, 0, "charge volumes");
  return k == 0 ? initialCharge : added[static_cast<size_t>(k - 1)];
}
CmpdTexts& DistillInputs::Charge(int k) {
  return const_cast<CmpdTexts&>(static_cast<const DistillInputs&>(*this).Charge(k));
}

bool DistillControls::Charge(int k) const {
  RequireShot(k, 0, "charge rows");
  return k == 0 ? initialCharge : added[static_cast<size_t>(k - 1)];
}

// The same walk is made twice: first to count the rows so that shotRows can be sized, then to copy
// them. With pot volumes 100, 99, ... 88 and a capture step of 5, the rows at 100, 95 and 90 meet
// the falling limit, and the one at 88 is taken as the last.
void SampleShotRows(const DistillTable& stepTable, double captureStepVol, DistillTable& shotRows,
                    const std::vector<bool>& rowSolved) {
  const int first = stepTable.FirstRow(), last = stepTable.LastRow();
  auto walk = [&](auto&& take) {
    if (stepTable.RowCount() == 0) return;
    double a = stepTable(first, DistillTable::kPotVolCol);
    for (int b = first; b <= last; ++b) {
      // The shot's last state is always kept.
      if (a >= stepTable(b, DistillTable::kPotVolCol) || b == last) {
        take(b);
        a = a - captureStepVol;
      }
    }
  };
  int count = 0;
  walk([&](int) { ++count; });
  shotRows.Reset(1, count, stepTable.NumCmpds());
  int row = 0;
  walk([&](int b) {
    shotRows.CopyRow(stepTable, b, ++row);
    // rowSolved counts from the table's first row. Rows beyond its end, and all rows when it is
    // left empty, count as solved.
    const auto at = static_cast<std::size_t>(b - first);
    if (at < rowSolved.size() && !rowSolved[at]) {
      // What depends on a bubble point that was not found is not shown.
      shotRows(row, DistillTable::kPotTempCol) = std::nan("");
      for (int c = 1; c <= shotRows.LastCol(); ++c) shotRows(row, c) = std::nan("");
    }
  });
}

DistillCalculator::DistillCalculator(MixtureState& state) : state_(state) {
  for (int k = 0; k < kDistillShots; ++k) inputs_.Charge(k).fill("0");
  inputs_.finalVolume.fill("0");
  labels_.startTotal.fill("0");
  // The controls as the window is designed: only the Initial row and the run settings open.
  controls_.pressure = controls_.stepVolume = controls_.captureStepVolume = controls_.capture = true;
  controls_.initialCharge = true;
  controls_.finalVolume[0] = controls_.shot[0] = controls_.startTotal[0] = true;
  Reset();
}

int DistillCalculator::N() const { return StepCount(state_); }

std::string DistillCalculator::Caption() const {
  return CalculatorCaption(kDistillTitle, state_.ThermoModel, integration_.Bubble.precise);
}

std::string DistillCalculator::PressureLine() const {
  return "Pressure = " + ConditionNumber(state_.SysPress, "####0.#") + " mm Hg";
}

std::vector<std::string> DistillCalculator::ConditionLines() const {
  std::vector<std::string> lines;
  for (int i = 1; i <= N(); ++i) lines.push_back("Cmpd " + SignedNumber(i) + "=  " + state_.Cmpds[i].Name);
  lines.push_back(PressureLine());
  return lines;
}

void DistillCalculator::StartRun() {
  runTable_.Reset(0, 1, N());
  runSteps_.Reset(0, 0, N());
  runLiquid_.clear();
  shotEnds_.clear();
  runFailures_.clear();
  for (int k = 0; k < kDistillShots; ++k) {
    controls_.finalVolume[k] = false;
    controls_.shot[k] = false;
    labels_.startTotal[k] = "0";
  }
  controls_.finalVolume[0] = controls_.shot[0] = true;
  belowRange_.fill(0);
  aboveRange_.fill(0);
  controls_.visibleColumns = N();
  for (int i = 0; i < N(); ++i) {
    labels_.compoundNames[i] = state_.Cmpds[i + 1].Name;
    for (int k = 0; k < kDistillShots; ++k) labels_.finalPot[k][i].clear();
  }
  controls_.initialCharge = true;
  controls_.added.fill(false);
}

// Each setting is given both as text and as number, because the shots compute with SysPress,
// StepVol and captureStepVol_ and not with the texts. The start totals of "0" that StartRun leaves
// match the cleared volumes.
void DistillCalculator::Reset() {
  controls_.capture = true;
  inputs_.capture = true;
  controls_.pressure = controls_.stepVolume = controls_.captureStepVolume = true;
  inputs_.pressure = "760";
  state_.SysPress = 760;
  inputs_.stepVolume = "1";
  integration_.StepVol = 1;
  inputs_.captureStepVolume = "5";
  captureStepVol_ = 5;
  inputs_.finalVolume.fill("0");
  StartRun();
  for (int i = 0; i < N(); ++i)
    for (int k = 0; k < kDistillShots; ++k) inputs_.Charge(k)[i] = "0";
}

void DistillCalculator::NewPres() {
  controls_.capture = controls_.pressure = controls_.stepVolume = controls_.captureStepVolume = true;
  StartRun();
  // The lines told of the run that is gone.
  lines_.clear();
  // StartRun set every start total to "0" while the typed volumes stayed, so the totals are worked
  // out again.
  for (int k = 0; k < kDistillShots; ++k) ShotTotalChanged(k);
}

// Adds up texts, for the label only: a final volume of 20 typed for the Initial shot and additions
// of 5 and 10 show 35 for shot 1. RefusalOf adds the stored, unrounded pot volumes instead.
void DistillCalculator::ShotTotalChanged(int k) {
  double total = k == 0 ? 0.0 : TextValue(inputs_.finalVolume[k - 1]);
  const CmpdTexts& volumes = inputs_.Charge(k);
  for (int i = 0; i < N(); ++i) total = total + TextValue(volumes[i]);
  labels_.startTotal[k] = PlainNumber(total);
}

bool DistillCalculator::SetText(DistillField field, int index, std::string text) {
  const bool chargeField = field >= DistillField::InitialCharge && field <= DistillField::Added4;
  if (chargeField && (index < 0 || index >= N())) return false;
  if (field == DistillField::FinalVolume && (index < 0 || index >= kDistillShots)) return false;
  switch (field) {
    case DistillField::Pressure:
      if (!controls_.pressure) return false;
      inputs_.pressure = std::move(text);
      state_.SysPress = TextValue(inputs_.pressure);
      return true;
    case DistillField::StepVolume:
      if (!controls_.stepVolume) return false;
      inputs_.stepVolume = std::move(text);
      integration_.StepVol = TextValue(inputs_.stepVolume);
      return true;
    case DistillField::CaptureStepVolume:
      if (!controls_.captureStepVolume) return false;
      inputs_.captureStepVolume = std::move(text);
      captureStepVol_ = TextValue(inputs_.captureStepVolume);
      return true;
    case DistillField::FinalVolume:
      // No Change handling: a final total reaches the next shot's start when the shot runs.
      if (!controls_.finalVolume[index]) return false;
      inputs_.finalVolume[index] = std::move(text);
      return true;
    default: {
      // Only charge fields get here; their distance from InitialCharge is the shot, so Added2
      // gives k = 2.
      const int k = static_cast<int>(field) - static_cast<int>(DistillField::InitialCharge);
      if (!controls_.Charge(k)) return false;
      inputs_.Charge(k)[index] = std::move(text);
      ShotTotalChanged(k);
      return true;
    }
  }
}

bool DistillCalculator::SetCapture(bool ticked) {
  if (!controls_.capture) return false;
  inputs_.capture = ticked;
  return true;
}

std::optional<std::string> DistillCalculator::LeaveField(DistillField field, int index) const {
  switch (field) {
    case DistillField::Pressure: return ValidateField(FieldKind::Pressure, inputs_.pressure);
    case DistillField::StepVolume: return ValidateField(FieldKind::StepVolume, inputs_.stepVolume);
    case DistillField::CaptureStepVolume: return ValidateField(FieldKind::StepVolume, inputs_.captureStepVolume);
    case DistillField::FinalVolume:
      if (index < 0 || index >= kDistillShots) return std::nullopt;
      return ValidateField(FieldKind::Volume, inputs_.finalVolume[index]);
    default: {
      if (index < 0 || index >= kMaxCmpds) return std::nullopt;
      const int k = static_cast<int>(field) - static_cast<int>(DistillField::InitialCharge);
      return ValidateField(FieldKind::Volume, inputs_.Charge(k)[index]);
    }
  }
}

// Changes no member, so Shot can still back out, and hands back liqVol and initVol for the shot to
// start from. The order of the tests decides which message shows when several apply.
std::optional<std::string> DistillCalculator::RefusalOf(int k, double& initVol, double finalVol,
                                                        CmpdArray& liqVol) const {
  // The pot holds what the last shot left, to the last digit, and what is added.
  initVol = 0;
  bool volumesValid = true;
  for (int i = 1; i <= N(); ++i) {
    liqVol[i] = k == 0 ? TextValue(inputs_.initialCharge[i - 1])
                       : TextValue(inputs_.Charge(k)[i - 1]) + finalPotVolumes_[k - 1][i];
    volumesValid = volumesValid && liqVol[i] >= 0 && std::isfinite(liqVol[i]);
    initVol = initVol + liqVol[i];
  }
  if (finalVol >= initVol) return kFinalNotBelowInitial;
  if (finalVol <= 0) return kFinalNotPositive;
  // Checks the fields make on leaving; a shot that cannot be integrated is refused here
  // before anything of the run changes.
  if (!Positive(state_.SysPress)) return "Enter a valid Pressure";
  if (!Positive(integration_.StepVol) || !Positive(captureStepVol_)) return "Enter a Positive Step Volume";
  // The negated comparisons also refuse NaN, for which a plain < 1 or > kMaxDistillSteps would be
  // false and let the shot through.
  if (!(ShotStepCount(initVol, finalVol, integration_.StepVol) >= 1)) return kSpanBelowOneStep;
  if (!(ShotStepsTaken(initVol, finalVol, integration_.StepVol) <= kMaxDistillSteps)) return kTooManySteps;
  if (!volumesValid) return "Enter a valid Volume";
  if (!(initVol > 0)) return kEmptyPot;
  return std::nullopt;
}

DistillShotOutcome DistillCalculator::Shot(int k) {
  DistillShotOutcome outcome;
  if (k < 0 || k >= kDistillShots || !controls_.shot[k]) {
    outcome.lines = lines_;
    return outcome;
  }
  // A refused shot leaves the list as it was; a cancelled one everything.
  std::vector<std::string> linesBefore = lines_;
  const DistillLabels labelsBefore = labels_;
  const DistillControls controlsBefore = controls_;
  const int shotBefore = shotIndex_;
  lines_.assign(1, kCalculatingLine);
  controls_.graph = false;
  shotIndex_ = k;
  double initVol = 0;
  const double finalVol = TextValue(inputs_.finalVolume[k]);
  CmpdArray liqVol{};
  if (std::optional<std::string> refusal = RefusalOf(k, initVol, finalVol, liqVol)) {
    outcome.refusal = std::move(refusal);
    lines_ = std::move(linesBefore);
    outcome.lines = lines_;
    return outcome;
  }
  const MixtureState stateBefore = state_;
  const DistillIntegration integrationBefore = integration_;
  integration_.InitVol = initVol;
  integration_.FinalVol = finalVol;

  if (k < 4) {
    controls_.shot[k + 1] = controls_.startTotal[k + 1] = controls_.finalVolume[k + 1] = true;
    labels_.startTotal[k + 1] = inputs_.finalVolume[k];
  }
  controls_.shot[k] = controls_.finalVolume[k] = false;
  state_.SysTemp = kShotStartTemp;
  if (k == 0) {
    integration_.DistVol = 0;
    controls_.pressure = controls_.stepVolume = controls_.captureStepVolume = controls_.capture = false;
    controls_.initialCharge = false;
    controls_.added[0] = true;
  } else {
    controls_.added[static_cast<size_t>(k - 1)] = false;
    if (k < 4) controls_.added[static_cast<size_t>(k)] = true;
  }
  for (int i = 1; i <= N(); ++i) state_.LiqVol[i] = liqVol[i];

  CalcLiqVolFrac(state_);
  if (k == 0) integration_.ResizeDistillArrays();
  const DistillShotResult result = integration_.DistillShot(state_);
  if (result.cancelled) {
    state_ = stateBefore;
    integration_ = integrationBefore;
    labels_ = labelsBefore;
    controls_ = controlsBefore;
    shotIndex_ = shotBefore;
    lines_ = std::move(linesBefore);
    outcome.cancelled = true;
    outcome.lines = lines_;
    return outcome;
  }
  outcome.notConverged = result.notConverged;
  if (result.notConverged > 0) runFailures_.push_back(FailureLine(k, result));

  const DistillTable& steps = integration_.StepTable;
  const bool finalSolved = integration_.RowSolved.back();
  // Steps whose bubble points were not found leave fractions that need not add up to 1;
  // the pot holds the final volume all the same, shared out by those fractions.
  const std::vector<bool>& solved = integration_.RowSolved;
  double fractions = 0;
  for (int i = 1; i <= N(); ++i) fractions = fractions + steps(integration_.NumSteps, steps.PotFracCol(i));
  const bool rescale = std::find(solved.begin(), solved.end(), false) != solved.end() && fractions > 0 &&
                       std::isfinite(fractions);
  for (int i = 1; i <= N(); ++i) {
    const double fraction = steps(integration_.NumSteps, steps.PotFracCol(i));
    const double potVol = rescale ? finalVol * (fraction / fractions) : finalVol * fraction;
    finalPotVolumes_[k][i] = potVol;
    // The labels round; the next shot starts from the volumes themselves.
    labels_.finalPot[k][i - 1] = std::isfinite(potVol) && finalSolved ? FormatNumber(potVol, "######0.#")
                                                                      : std::string();
  }
  if (k < 4) ShotTotalChanged(k + 1);

  const int stepsBefore = runSteps_.RowCount();
  runSteps_.AddRows(integration_.NumSteps + 1);
  for (int b = 0; b <= integration_.NumSteps; ++b) runSteps_.CopyRow(steps, b, stepsBefore + b);
  runLiquid_.insert(runLiquid_.end(), integration_.RowLiquid.begin(), integration_.RowLiquid.end());
  shotEnds_.push_back(steps(integration_.NumSteps, DistillTable::kDistVolCol));

  SampleShotRows(steps, captureStepVol_, shotRows_, integration_.RowSolved);
  const int last = runTable_.LastRow();
  runTable_.AddRows(shotRows_.RowCount());
  for (int j = 1; j <= shotRows_.RowCount(); ++j) runTable_.CopyRow(shotRows_, j, last + j);
  ShowWarnings();
  outcome.ran = true;
  outcome.complete = runFailures_.empty();
  outcome.focusGraph = true;
  outcome.lines = lines_;
  return outcome;
}

std::string DistillCalculator::FailureLine(int k, const DistillShotResult& r) const {
  const std::string where = r.firstFailedStep == 0 ? " at its starting liquid"
                                                   : " at step " + std::to_string(r.firstFailedStep);
  return NotConvergedLine(ShotName(k) + where + " (" + std::to_string(r.notConverged) + " of " +
                              std::to_string(r.evaluations) + " bubble points)",
                          r.firstFailure);
}

void DistillCalculator::ShowWarnings() {
  lines_.clear();
  const DistillTable& steps = integration_.StepTable;
  if (integration_.RowSolved.back())
    lines_.push_back("Final Pot Temperature =" +
                     FormatNumber(steps(integration_.NumSteps, DistillTable::kPotTempCol), "###0.#") + " C");
  for (std::string& line : ModelWarningLines(state_)) lines_.push_back(std::move(line));
  for (int k = 1; k <= N(); ++k) {
    belowRange_[k] = 0;
    aboveRange_[k] = 0;
    for (int r = 1; r <= runTable_.LastRow(); ++r) {
      const int range = CheckAntoineRange(state_, k, runTable_(r, DistillTable::kPotTempCol) + kKelvinOffset);
      if (range == -1) belowRange_[k] = 1;
      if (range == 1) aboveRange_[k] = 1;
    }
    if (belowRange_[k] == 1) lines_.push_back(AntoineRangeLine(state_.Cmpds[k], false));
    if (aboveRange_[k] == 1) lines_.push_back(AntoineRangeLine(state_.Cmpds[k], true));
  }
  lines_.insert(lines_.end(), runFailures_.begin(), runFailures_.end());
  for (const TwoLiquidSpan& span : TwoLiquidStretches()) {
    lines_.push_back(TwoLiquidsFromLine(span.from));
    if (span.Ends()) lines_.push_back(OneLiquidAgainLine(span.to));
  }
  if (runFailures_.empty()) lines_.push_back("OK");
  controls_.graph = true;
}

DistillPlotInput DistillCalculator::PlotInput() const {
  return {&runSteps_, shotEnds_, &state_.Cmpds, state_.SysPress, state_.ThermoModel, TwoLiquidStretches()};
}

std::optional<std::string> DistillCalculator::GraphCheck() const {
  if (runTable_.LastRow() < 1) return std::string(kRunBeforeGraphing);
  return std::nullopt;
}

}  // namespace morvath
