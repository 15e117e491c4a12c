#include "calculators/pressure_volumes_calculator.h"

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

constexpr double kSolverStartTemp = 298;  // kelvin

}  // namespace

void PressureVolumesCalculator::ActivateFields(PressureVolumesInputs& inputs, bool precise) {
  SetActivatedCaption(precise);
  // Clear puts back only the volumes, so the pressure is reset separately.
  Clear(inputs);
  inputs.pressure = PressureVolumesInputs::Defaults().pressure;
  FieldChanged();
  SetupGrid();
}

void PressureVolumesCalculator::Clear(PressureVolumesInputs& inputs) {
  inputs.volumes = PressureVolumesInputs::Defaults().volumes;
  FieldChanged();
}

std::optional<std::string> PressureVolumesCalculator::LeavePressure(const std::string& text) {
  return ValidateField(FieldKind::Pressure, text);
}

std::optional<CalcOutcome> PressureVolumesCalculator::TakeInputs(const PressureVolumesInputs& inputs) {
  // A refusal comes before anything is written, so the state and the earlier lines stay as they
  // were.
  if (TextValue(TotalText(inputs.volumes)) == 0) return Refused("Total Volume must be Non Zero", 0);
  lines_.clear();
  state_.SysTemp = kSolverStartTemp;
  state_.SysPress = TextValue(inputs.pressure);
  // Text fields count from 0, compounds in the state from 1.
  for (int i = 1; i <= StepCount(state_); ++i) state_.LiqVol[i] = TextValue(inputs.volumes[i - 1]);
  // The fractions need all the volumes, so this follows the loop.
  CalcLiqVolFrac(state_);
  return std::nullopt;
}

bool PressureVolumesCalculator::AppendFoundLines(const std::string& what) {
  AppendAntoineRangeLines(state_, state_.SysTemp, lines_);
  bool complete = AppendNonFiniteLines();
  lines_.push_back(what + " " + FormatNumber(state_.SysTemp - kKelvinOffset, "####0.00") + " C");
  complete = AppendSplitLines() && complete;
  if (complete) lines_.push_back("OK");
  return complete;
}

std::string PressureVolumesCalculator::ConditionLine() const {
  return "System Pressure = " + ConditionNumber(state_.SysPress, "###0.#") + " mm Hg";
}

void PressureVolumesCalculator::WriteCapture(Worksheet& sheet) const { WriteStandardCapture(sheet, {ConditionLine()}); }

}  // namespace morvath
