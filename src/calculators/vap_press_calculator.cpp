#include "calculators/vap_press_calculator.h"

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"

namespace morvath {
namespace {

constexpr double kKelvinOffset = 273.15;

}  // namespace

VapPressCalculator::VapPressCalculator(MixtureState& state, GridModel& grid)
    : StandardCalculator(state, grid, kVapPressDesignCaption, kVapPressTitle, 0) {}

void VapPressCalculator::Activate(VapPressFields& fields) {
  SetActivatedCaption();
  Clear(fields);
  SetupGrid();
}

void VapPressCalculator::Clear(VapPressFields& fields) {
  fields.Text1 = VapPressFields::Defaults().Text1;
  FieldChanged();
}

std::optional<std::string> VapPressCalculator::LeaveText2(const std::string& text) {
  return ValidateField(FieldKind::Temperature, text);
}

CalcOutcome VapPressCalculator::Calculate(const VapPressFields& fields, CaptureTarget* capture) {
  grid_.SetVisible(false);
  if (TextValue(TotalText(fields.Text1)) == 0) return Refused("Total Volume must be Non Zero", "Text1(0)");
  list1_.clear();
  state_.SysTemp = TextValue(fields.Text2) + kKelvinOffset;
  for (int i = 1; i <= StepCount(state_); ++i) state_.LiqVol[i] = TextValue(fields.Text1[i - 1]);

  CalcLiqVolFrac(state_);
  CalcLiqMolFrac(state_);
  CalcPureVapPress(state_);
  CalcGamma(state_);
  CalcPartialPressures(state_);
  CalcVapMolFrac(state_);
  CalcVapVolFrac(state_);

  list1_ = ModelWarningLines(state_);
  AppendAntoineRangeLines(state_, state_.SysTemp, list1_);
  AppendNonFiniteLines();
  state_.SysPress = 0;
  for (int i = 1; i <= StepCount(state_); ++i) state_.SysPress = state_.SysPress + state_.VapPartPress[i];
  list1_.push_back("Total Pressure " + FormatNumber(state_.SysPress, "####0.00") + " mm Hg");
  list1_.push_back("OK");

  FillGrid(false);
  return Completed(fields.Check1, capture);
}

std::string VapPressCalculator::ConditionLine() const {
  return "Temperature = " + FormatNumber(state_.SysTemp - kKelvinOffset, "###0.#") + " C";
}

void VapPressCalculator::CaptureCalc(Worksheet& sheet) const { WriteStandardCapture(sheet, {ConditionLine()}); }

}  // namespace morvath
