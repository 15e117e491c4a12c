#include "calculators/vap_press_calculator.h"

#include <cmath>

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {

VapPressCalculator::VapPressCalculator(MixtureState& state, GridModel& grid)
    : StandardCalculator(state, grid, kVapPressDesignCaption, kVapPressTitle, 0) {}

void VapPressCalculator::Activate(VapPressInputs& inputs) {
  SetActivatedCaption();
  Clear(inputs);
  SetupGrid();
}

void VapPressCalculator::Clear(VapPressInputs& inputs) {
  inputs.volumes = VapPressInputs::Defaults().volumes;
  FieldChanged();
}

std::optional<std::string> VapPressCalculator::LeaveTemperature(const std::string& text) {
  return ValidateField(FieldKind::Temperature, text);
}

CalcOutcome VapPressCalculator::Calculate(const VapPressInputs& inputs) {
  grid_.SetVisible(false);
  if (TextValue(TotalText(inputs.volumes)) == 0) return Refused("Total Volume must be Non Zero", 0);
  lines_.clear();
  state_.SysTemp = TextValue(inputs.temperature) + kKelvinOffset;
  for (int i = 1; i <= StepCount(state_); ++i) state_.LiqVol[i] = TextValue(inputs.volumes[i - 1]);

  CalcLiqVolFrac(state_);
  CalcLiqMolFrac(state_);
  CalcPureVapPress(state_);
  CalcGamma(state_);
  CalcPartialPressures(state_);
  // Two liquids side by side: the vapour is that of their common activities.
  split_ = ApplyLiquidSplit(state_);
  const bool splitFound = split_.stop != SplitStop::NotSettled && split_.stop != SplitStop::PhasesNotFound;
  CalcVapMolFrac(state_);
  CalcVapVolFrac(state_);

  lines_ = ModelWarningLines(state_);
  AppendAntoineRangeLines(state_, state_.SysTemp, lines_);
  bool complete = AppendNonFiniteLines();
  if (!splitFound) {
    // The one liquid's pressure would be a number no liquid in equilibrium has.
    lines_.push_back(std::string("The Total Pressure could not be computed: ") + SplitStopReason(split_.stop));
    state_.SysPress = std::nan("");
    for (int i = 1; i <= StepCount(state_); ++i)
      state_.Gamma[i] = state_.VapPartPress[i] = state_.VapMolFrac[i] = state_.VapVolFrac[i] = std::nan("");
    FillGrid(false, GridShows::LiquidOnly);
    return Completed(false);
  }
  state_.SysPress = 0;
  for (int i = 1; i <= StepCount(state_); ++i) state_.SysPress = state_.SysPress + state_.VapPartPress[i];
  if (std::isfinite(state_.SysPress)) {
    lines_.push_back("Total Pressure " + FormatNumber(state_.SysPress, "####0.00") + " mm Hg");
    complete = AppendSplitLines() && complete;
  } else {
    // The vapour's fractions are shares of that total.
    complete = false;
    lines_.push_back(kTotalNotFinite);
    for (int i = 1; i <= StepCount(state_); ++i) state_.VapMolFrac[i] = state_.VapVolFrac[i] = std::nan("");
  }
  if (complete) lines_.push_back("OK");

  FillGrid(false);
  return Completed(complete);
}

std::string VapPressCalculator::ConditionLine() const {
  return "Temperature = " + ConditionNumber(state_.SysTemp - kKelvinOffset, "###0.#") + " C";
}

void VapPressCalculator::WriteCapture(Worksheet& sheet) const { WriteStandardCapture(sheet, {ConditionLine()}); }

}  // namespace morvath
