#include "calculators/boil_pnt_calculator.h"

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

constexpr double kSolverStartTemp = 298;  // kelvin

}  // namespace

BoilPntCalculator::BoilPntCalculator(MixtureState& state, GridModel& grid)
    : StandardCalculator(state, grid, kBoilPntDesignCaption, kBoilPntTitle, 0) {}

void BoilPntCalculator::Activate(BoilPntInputs& inputs) {
  SetActivatedCaption(Bubble.precise);
  Clear(inputs);
  inputs.pressure = BoilPntInputs::Defaults().pressure;
  FieldChanged();
  SetupGrid();
}

void BoilPntCalculator::Clear(BoilPntInputs& inputs) {
  inputs.volumes = BoilPntInputs::Defaults().volumes;
  FieldChanged();
}

std::optional<std::string> BoilPntCalculator::LeavePressure(const std::string& text) {
  return ValidateField(FieldKind::Pressure, text);
}

CalcOutcome BoilPntCalculator::Calculate(const BoilPntInputs& inputs) {
  if (TextValue(TotalText(inputs.volumes)) == 0) return Refused("Total Volume must be Non Zero", 0);
  lines_.clear();
  state_.SysTemp = kSolverStartTemp;
  state_.SysPress = TextValue(inputs.pressure);
  for (int i = 1; i <= StepCount(state_); ++i) state_.LiqVol[i] = TextValue(inputs.volumes[i - 1]);
  CalcLiqVolFrac(state_);
  solve_ = SolveBubbleTemp(state_, Bubble);
  // A solve stopped early may not have reached the liquid's mole fractions.
  if (!solve_.converged()) CalcLiqMolFrac(state_);

  lines_ = ModelWarningLines(state_);
  bool complete = false;
  if (solve_.converged()) {
    AppendAntoineRangeLines(state_, state_.SysTemp, lines_);
    complete = AppendNonFiniteLines();
    lines_.push_back("Boiling Point " + FormatNumber(state_.SysTemp - kKelvinOffset, "####0.00") + " C");
    if (complete) lines_.push_back("OK");
  } else {
    // Without a bubble point there is no temperature to test the ranges at or to show.
    AppendNonFiniteLines(kLastLiquidCol);
    lines_.push_back(NotConvergedLine("the liquid", solve_.message));
  }

  FillGrid(false, solve_.converged());
  return Completed(complete);
}

std::string BoilPntCalculator::ConditionLine() const {
  return "System Pressure = " + FormatNumber(state_.SysPress, "###0.#") + " mm Hg";
}

void BoilPntCalculator::WriteCapture(Worksheet& sheet) const { WriteStandardCapture(sheet, {ConditionLine()}); }

}  // namespace morvath
