#include "calculators/dew_pnt_calculator.h"

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

constexpr double kSolverStartTemp = 298;  // kelvin
constexpr int kFirstVapourCol = 7;

}  // namespace

DewPntCalculator::DewPntCalculator(MixtureState& state, GridModel& grid)
    : StandardCalculator(state, grid, kDewPntDesignCaption, kDewPntTitle, 0) {}

void DewPntCalculator::Activate(DewPntInputs& inputs) {
  SetActivatedCaption();
  Clear(inputs);
  inputs.pressure = DewPntInputs::Defaults().pressure;
  FieldChanged();
  SetupGrid();
}

void DewPntCalculator::Clear(DewPntInputs& inputs) {
  inputs.volumes = DewPntInputs::Defaults().volumes;
  FieldChanged();
}

std::optional<std::string> DewPntCalculator::LeavePressure(const std::string& text) {
  return ValidateField(FieldKind::Pressure, text);
}

CalcOutcome DewPntCalculator::Calculate(const DewPntInputs& inputs) {
  if (TextValue(TotalText(inputs.volumes)) == 0) return Refused("Total Volume must be Non Zero", 0);
  lines_.clear();
  state_.SysTemp = kSolverStartTemp;
  state_.SysPress = TextValue(inputs.pressure);
  for (int i = 1; i <= StepCount(state_); ++i) state_.LiqVol[i] = TextValue(inputs.volumes[i - 1]);
  // The litres entered are the vapour's condensate: their fractions are the vapour's.
  CalcLiqVolFrac(state_);
  state_.VapVolFrac = state_.LiqVolFrac;
  solve_ = SolveDewTemp(state_, Dew);

  lines_ = ModelWarningLines(state_);
  bool complete = false;
  if (solve_.converged()) {
    AppendAntoineRangeLines(state_, state_.SysTemp, lines_);
    complete = AppendNonFiniteLines();
    lines_.push_back("Dew Point " + FormatNumber(state_.SysTemp - kKelvinOffset, "####0.00") + " C");
    if (complete) lines_.push_back("OK");
  } else {
    // Without a dew point there is no temperature to test the ranges at or to show.
    lines_.push_back(std::string("No dew point found for the vapour: ") + DewStopReason(solve_.stop));
  }

  // A guard may stop the solve before the vapour's mole fractions are formed.
  if (!solve_.converged()) CalcVapMolFracFromVolFrac(state_);
  FillGrid(false);
  // Without a dew point only the vapour is known: the volumes entered and its fractions.
  if (!solve_.converged())
    for (int i = 1; i <= state_.NumCmpds; ++i)
      for (int c = 2; c < kFirstVapourCol; ++c) grid_.SetText(i + 1, c, "");
  return Completed(complete);
}

std::string DewPntCalculator::ConditionLine() const {
  return "System Pressure = " + FormatNumber(state_.SysPress, "###0.#") + " mm Hg";
}

void DewPntCalculator::WriteCapture(Worksheet& sheet) const { WriteStandardCapture(sheet, {ConditionLine()}); }

}  // namespace morvath
