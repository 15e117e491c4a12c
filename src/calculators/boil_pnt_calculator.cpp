#include "calculators/boil_pnt_calculator.h"

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"

namespace morvath {
namespace {

constexpr double kKelvinOffset = 273.15;
constexpr double kSolverStartTemp = 298;  // kelvin

}  // namespace

BoilPntCalculator::BoilPntCalculator(MixtureState& state, GridModel& grid)
    : StandardCalculator(state, grid, kBoilPntDesignCaption, kBoilPntTitle, 0) {}

void BoilPntCalculator::Activate(BoilPntFields& fields) {
  SetActivatedCaption();
  Clear(fields);
  fields.Text2 = BoilPntFields::Defaults().Text2;
  FieldChanged();
  SetupGrid();
}

void BoilPntCalculator::Clear(BoilPntFields& fields) {
  fields.Text1 = BoilPntFields::Defaults().Text1;
  FieldChanged();
}

std::optional<std::string> BoilPntCalculator::LeaveText2(const std::string& text) {
  return ValidateField(FieldKind::Pressure, text);
}

CalcOutcome BoilPntCalculator::Calculate(const BoilPntFields& fields, CaptureTarget* capture) {
  if (TextValue(TotalText(fields.Text1)) == 0) return Refused("Total Volume must be Non Zero", "Text1(0)");
  list1_.clear();
  state_.SysTemp = kSolverStartTemp;
  state_.SysPress = TextValue(fields.Text2);
  for (int i = 1; i <= StepCount(state_); ++i) state_.LiqVol[i] = TextValue(fields.Text1[i - 1]);
  CalcLiqVolFrac(state_);
  solve_ = SolveBubbleTemp(state_, Bubble);
  // A solve stopped early may not have reached the liquid's mole fractions.
  if (!solve_.converged) CalcLiqMolFrac(state_);

  list1_ = ModelWarningLines(state_);
  AppendAntoineRangeLines(state_, state_.SysTemp, list1_);
  if (solve_.converged) {
    AppendNonFiniteLines();
  } else {
    AppendNonFiniteLines(kLastLiquidCol);
    list1_.push_back(NotConvergedLine("the liquid", solve_.message));
  }
  list1_.push_back("Boiling Point " + FormatNumber(state_.SysTemp - kKelvinOffset, "####0.00") + " C");
  list1_.push_back("OK");

  FillGrid(false, solve_.converged);
  return Completed(fields.Check1, capture);
}

std::string BoilPntCalculator::ConditionLine() const {
  return "System Pressure = " + FormatNumber(state_.SysPress, "###0.#") + " mm Hg";
}

void BoilPntCalculator::CaptureCalc(Worksheet& sheet) const { WriteStandardCapture(sheet, {ConditionLine()}); }

}  // namespace morvath
