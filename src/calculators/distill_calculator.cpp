#include "calculators/distill_calculator.h"

#include <cmath>
#include <stdexcept>

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"

namespace morvath {
namespace {

template <typename Array>
auto& ShotRow(Array& rows, int k, const char* what) {
  if (k < 1 || k > 4) throw std::out_of_range(std::string(what) + ": shot 1 .. 4 only");
  return *rows[k - 1];
}

std::string ShotName(int k) { return k == 0 ? "the Initial shot" : "Shot " + std::to_string(k); }

bool Positive(double v) { return v > 0 && std::isfinite(v); }

}  // namespace

const CmpdTexts& DistillFields::Added(int k) const {
  const std::array<const CmpdTexts*, 4> rows{&Text3, &Text4, &Text5, &Text6};
  return ShotRow(rows, k, "added volumes");
}
CmpdTexts& DistillFields::Added(int k) {
  const std::array<CmpdTexts*, 4> rows{&Text3, &Text4, &Text5, &Text6};
  return ShotRow(rows, k, "added volumes");
}

const CmpdTexts& DistillLabels::FinalPot(int k) const {
  const std::array<const CmpdTexts*, kDistillShots> rows{&Label14, &Label15, &Label16, &Label17, &Label18};
  if (k < 0 || k >= kDistillShots) throw std::out_of_range("final pot: shot 0 .. 4 only");
  return *rows[k];
}
CmpdTexts& DistillLabels::FinalPot(int k) {
  return const_cast<CmpdTexts&>(static_cast<const DistillLabels&>(*this).FinalPot(k));
}

bool DistillControls::Added(int k) const {
  const std::array<bool, 4> rows{Text3, Text4, Text5, Text6};
  if (k < 1 || k > 4) throw std::out_of_range("added volumes: shot 1 .. 4 only");
  return rows[k - 1];
}

namespace {
bool& AddedOpen(DistillControls& c, int k) {
  const std::array<bool*, 4> rows{&c.Text3, &c.Text4, &c.Text5, &c.Text6};
  return ShotRow(rows, k, "added volumes");
}
}  // namespace

void SampleShotRows(const DistillTable& stepTable, double captureStepVol, DistillTable& shotRows) {
  const int first = stepTable.FirstRow(), last = stepTable.LastRow();
  auto walk = [&](auto&& take) {
    if (stepTable.RowCount() == 0) return;
    double a = stepTable(first, 0);
    for (int b = first; b <= last; ++b) {
      if (a >= stepTable(b, 0)) {
        take(b);
        a = a - captureStepVol;
      }
    }
  };
  int count = 0;
  walk([&](int) { ++count; });
  shotRows.Reset(1, count, stepTable.NumCmpds());
  int row = 0;
  walk([&](int b) { shotRows.CopyRow(stepTable, b, ++row); });
}

DistillCalculator::DistillCalculator(MixtureState& state) : state_(state) {
  for (CmpdTexts* row : {&fields_.Text2, &fields_.Text3, &fields_.Text4, &fields_.Text5, &fields_.Text6})
    row->fill("0");
  fields_.Text7.fill("0");
  labels_.Label10.fill("0");
  // The controls as the window is designed: only the Initial row and the run settings open.
  controls_.Text1 = controls_.Text8 = controls_.Text9 = controls_.Check1 = controls_.Text2 = true;
  controls_.Text7[0] = controls_.Command2[0] = controls_.Label10[0] = true;
  Reset();
}

int DistillCalculator::N() const { return StepCount(state_); }

std::string DistillCalculator::Caption() const { return std::string(kDistillTitle) + "(" + state_.ThermoModel + ")"; }

std::string DistillCalculator::PressureLine() const {
  return "Pressure = " + FormatNumber(state_.SysPress, "####0.#") + " mm Hg";
}

void DistillCalculator::StartRun() {
  runTable_.Reset(0, 1, N());
  runFailures_.clear();
  for (int k = 0; k < kDistillShots; ++k) {
    controls_.Text7[k] = false;
    controls_.Command2[k] = false;
    labels_.Label10[k] = "0";
  }
  controls_.Text7[0] = controls_.Command2[0] = true;
  belowRange_.fill(0);
  aboveRange_.fill(0);
  controls_.VisibleColumns = N();
  for (int i = 0; i < N(); ++i) {
    labels_.Label3[i] = state_.Cmpds[i + 1].Name;
    for (int k = 0; k < kDistillShots; ++k) labels_.FinalPot(k)[i].clear();
  }
  controls_.Text2 = true;
  controls_.Text3 = controls_.Text4 = controls_.Text5 = controls_.Text6 = false;
}

void DistillCalculator::Reset() {
  controls_.Check1 = true;
  fields_.Check1 = true;
  controls_.Text1 = controls_.Text8 = controls_.Text9 = true;
  fields_.Text1 = "760";
  state_.SysPress = 760;
  fields_.Text8 = "1";
  integration_.StepVol = 1;
  fields_.Text9 = "5";
  captureStepVol_ = 5;
  fields_.Text7.fill("0");
  StartRun();
  for (int i = 0; i < N(); ++i) {
    fields_.Text2[i] = "0";
    for (int k = 1; k <= 4; ++k) fields_.Added(k)[i] = "0";
  }
}

void DistillCalculator::NewPres() {
  controls_.Check1 = controls_.Text1 = controls_.Text8 = controls_.Text9 = true;
  StartRun();
  for (int k = 0; k < kDistillShots; ++k) ShotTotalChanged(k);
}

void DistillCalculator::ShotTotalChanged(int k) {
  double total = k == 0 ? 0.0 : TextValue(fields_.Text7[k - 1]);
  const CmpdTexts& volumes = k == 0 ? fields_.Text2 : fields_.Added(k);
  for (int i = 0; i < N(); ++i) total = total + TextValue(volumes[i]);
  labels_.Label10[k] = PlainNumber(total);
}

bool DistillCalculator::SetText(DistillField field, int index, std::string text) {
  const bool compoundField = field >= DistillField::Text2 && field <= DistillField::Text6;
  if (compoundField && (index < 0 || index >= N())) return false;
  if (field == DistillField::Text7 && (index < 0 || index >= kDistillShots)) return false;
  switch (field) {
    case DistillField::Text1:
      if (!controls_.Text1) return false;
      fields_.Text1 = std::move(text);
      state_.SysPress = TextValue(fields_.Text1);
      return true;
    case DistillField::Text8:
      if (!controls_.Text8) return false;
      fields_.Text8 = std::move(text);
      integration_.StepVol = TextValue(fields_.Text8);
      return true;
    case DistillField::Text9:
      if (!controls_.Text9) return false;
      fields_.Text9 = std::move(text);
      captureStepVol_ = TextValue(fields_.Text9);
      return true;
    case DistillField::Text2:
      if (!controls_.Text2) return false;
      fields_.Text2[index] = std::move(text);
      ShotTotalChanged(0);
      return true;
    case DistillField::Text7:
      // No Change handling: a final total reaches the next shot's start when the shot runs.
      if (!controls_.Text7[index]) return false;
      fields_.Text7[index] = std::move(text);
      return true;
    default: {
      const int k = static_cast<int>(field) - static_cast<int>(DistillField::Text3) + 1;
      if (!controls_.Added(k)) return false;
      fields_.Added(k)[index] = std::move(text);
      ShotTotalChanged(k);
      return true;
    }
  }
}

bool DistillCalculator::SetCheck1(bool ticked) {
  if (!controls_.Check1) return false;
  fields_.Check1 = ticked;
  return true;
}

std::optional<std::string> DistillCalculator::LeaveField(DistillField field, int index) const {
  switch (field) {
    case DistillField::Text1:
      return ValidateField(FieldKind::Pressure, fields_.Text1);
    case DistillField::Text8:
      return ValidateField(FieldKind::StepVolume, fields_.Text8);
    case DistillField::Text9:
      return ValidateField(FieldKind::StepVolume, fields_.Text9);
    case DistillField::Text7:
      if (index < 0 || index >= kDistillShots) return std::nullopt;
      return ValidateField(FieldKind::Volume, fields_.Text7[index]);
    default: {
      if (index < 0 || index >= kMaxCmpds) return std::nullopt;
      const CmpdTexts& row = field == DistillField::Text2
                                 ? fields_.Text2
                                 : fields_.Added(static_cast<int>(field) - static_cast<int>(DistillField::Text3) + 1);
      return ValidateField(FieldKind::Volume, row[index]);
    }
  }
}

std::optional<std::string> DistillCalculator::RefusalOf(int k, double initVol, double finalVol,
                                                        CmpdArray& liqVol) const {
  if (finalVol >= initVol) return kFinalNotBelowInitial;
  if (finalVol <= 0) return kFinalNotPositive;
  // Checks the fields make on leaving; a shot that cannot be integrated is refused here
  // before anything of the run changes.
  if (!Positive(state_.SysPress)) return "Enter a valid Pressure";
  if (!Positive(integration_.StepVol) || !Positive(captureStepVol_)) return "Enter a Positive Step Volume";
  const double steps = ShotStepCount(initVol, finalVol, integration_.StepVol);
  if (!(steps >= 1)) return kSpanBelowOneStep;
  if (!(steps <= kMaxDistillSteps)) return kTooManySteps;
  double total = 0;
  for (int i = 1; i <= N(); ++i) {
    liqVol[i] = k == 0 ? TextValue(fields_.Text2[i - 1])
                       : TextValue(fields_.Added(k)[i - 1]) + TextValue(labels_.FinalPot(k - 1)[i - 1]);
    if (!(liqVol[i] >= 0) || !std::isfinite(liqVol[i])) return "Enter a valid Volume";
    total = total + liqVol[i];
  }
  if (!(total > 0)) return kEmptyPot;
  return std::nullopt;
}

DistillShotOutcome DistillCalculator::Shot(int k, CaptureTarget* capture) {
  DistillShotOutcome outcome;
  if (k < 0 || k >= kDistillShots || !controls_.Command2[k]) {
    outcome.List1 = list1_;
    return outcome;
  }
  list1_.assign(1, kCalculatingLine);
  controls_.Command1 = false;
  shotIndex_ = k;
  const double initVol = TextValue(labels_.Label10[k]);
  const double finalVol = TextValue(fields_.Text7[k]);
  CmpdArray liqVol{};
  if (std::optional<std::string> refusal = RefusalOf(k, initVol, finalVol, liqVol)) {
    outcome.message = std::move(refusal);
    outcome.List1 = list1_;
    return outcome;
  }
  integration_.InitVol = initVol;
  integration_.FinalVol = finalVol;

  if (k < 4) {
    controls_.Command2[k + 1] = controls_.Label10[k + 1] = controls_.Text7[k + 1] = true;
    labels_.Label10[k + 1] = fields_.Text7[k];
  }
  controls_.Command2[k] = controls_.Text7[k] = false;
  state_.SysTemp = kShotStartTemp;
  if (k == 0) {
    integration_.DistVol = 0;
    controls_.Text1 = controls_.Text8 = controls_.Text9 = controls_.Check1 = false;
    controls_.Text2 = false;
    controls_.Text3 = true;
  } else {
    AddedOpen(controls_, k) = false;
    if (k < 4) AddedOpen(controls_, k + 1) = true;
  }
  for (int i = 1; i <= N(); ++i) state_.LiqVol[i] = liqVol[i];

  CalcLiqVolFrac(state_);
  if (k == 0) integration_.ResizeDistillArrays();
  const DistillShotResult result = integration_.DistillShot(state_);
  outcome.notConverged = result.notConverged;
  if (result.notConverged > 0) runFailures_.push_back(FailureLine(k, result));

  const DistillTable& steps = integration_.StepTable;
  for (int i = 1; i <= N(); ++i) {
    const double potVol = finalVol * steps(integration_.NumSteps, i);
    labels_.FinalPot(k)[i - 1] = std::isfinite(potVol) ? FormatNumber(potVol, "######0.#") : std::string();
  }
  if (k < 4) ShotTotalChanged(k + 1);

  SampleShotRows(steps, captureStepVol_, shotRows_);
  const int last = runTable_.LastRow();
  runTable_.AddRows(shotRows_.RowCount());
  for (int j = 1; j <= shotRows_.RowCount(); ++j) runTable_.CopyRow(shotRows_, j, last + j);
  ShowWarnings();
  if (fields_.Check1 && capture != nullptr) outcome.captureError = CaptureCalc(*capture);
  outcome.ran = true;
  outcome.focusGraph = true;
  outcome.List1 = list1_;
  return outcome;
}

std::string DistillCalculator::FailureLine(int k, const DistillShotResult& r) const {
  const std::string where = r.firstFailedStep == 0 ? " at its starting liquid" : " at step " + std::to_string(r.firstFailedStep);
  return NotConvergedLine(ShotName(k) + where + " (" + std::to_string(r.notConverged) + " of " +
                              std::to_string(r.evaluations) + " bubble points)",
                          r.firstFailure);
}

void DistillCalculator::ShowWarnings() {
  list1_.clear();
  const DistillTable& steps = integration_.StepTable;
  list1_.push_back("Final Pot Temperature =" + FormatNumber(steps(integration_.NumSteps, -2), "###0.#") + " C");
  for (std::string& line : ModelWarningLines(state_)) list1_.push_back(std::move(line));
  for (int k = 1; k <= N(); ++k) {
    belowRange_[k] = 0;
    aboveRange_[k] = 0;
    for (int r = 1; r <= runTable_.LastRow(); ++r) {
      const int range = CheckAntoineRange(state_, k, runTable_(r, -2) + 273.15);
      if (range == -1) belowRange_[k] = 1;
      if (range == 1) aboveRange_[k] = 1;
    }
    if (belowRange_[k] == 1) list1_.push_back(AntoineRangeLine(state_.Cmpds[k], -1));
    if (aboveRange_[k] == 1) list1_.push_back(AntoineRangeLine(state_.Cmpds[k], 1));
  }
  list1_.insert(list1_.end(), runFailures_.begin(), runFailures_.end());
  list1_.push_back("OK");
  controls_.Command1 = true;
}

std::optional<std::string> DistillCalculator::GraphCheck() const {
  if (runTable_.LastRow() < 1) return std::string(kRunBeforeGraphing);
  return std::nullopt;
}

}  // namespace morvath
