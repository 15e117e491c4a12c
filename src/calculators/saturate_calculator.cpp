#include "calculators/saturate_calculator.h"

#include <cmath>

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"

namespace morvath {
namespace {

constexpr double kKelvinOffset = 273.15;

double TotalVapourPressure(const MixtureState& s) {
  double total = 0.0;
  for (int i = 1; i <= StepCount(s); ++i) total = total + s.VapPartPress[i];
  return total;
}

}  // namespace

SaturateCalculator::SaturateCalculator(MixtureState& state, GridModel& grid)
    : StandardCalculator(state, grid, kSaturateDesignCaption, kSaturateTitle, 1) {}

void SaturateCalculator::Activate(SaturateFields& fields) {
  SetActivatedCaption();
  Clear(fields);
  const SaturateFields defaults = SaturateFields::Defaults();
  fields.Text2 = defaults.Text2;
  fields.Text3 = defaults.Text3;
  FieldChanged();
  SetupGrid();
}

void SaturateCalculator::Clear(SaturateFields& fields) {
  fields.Text1 = SaturateFields::Defaults().Text1;
  FieldChanged();
}

std::optional<std::string> SaturateCalculator::LeaveText2(const std::string& text) {
  return ValidateField(FieldKind::Pressure, text);
}

std::optional<std::string> SaturateCalculator::LeaveText3(const std::string& text) {
  return ValidateField(FieldKind::SaturationTemperature, text);
}

CalcOutcome SaturateCalculator::Calculate(const SaturateFields& fields, CaptureTarget* capture) {
  const int n = StepCount(state_);
  list1_.clear();
  if (TextValue(TotalText(fields.Text1)) == 0)
    return Refused("Solvent Volume must be Non Zero", Text1Visible(1) ? "Text1(1)" : "");
  state_.SysTemp = TextValue(fields.Text3) + kKelvinOffset;
  state_.SysPress = TextValue(fields.Text2);
  CalcPureVapPress(state_);
  if (state_.PureVapPress[1] < state_.SysPress) return Refused("The Temperature must be Above the Solute Boiling Point");

  double solventVol = 0.0;
  for (int i = 2; i <= n; ++i) {
    state_.LiqVol[i] = TextValue(fields.Text1[i - 1]);
    solventVol = solventVol + state_.LiqVol[i];
  }
  CmpdArray makeUp{};
  makeUp[1] = 1;
  for (int i = 2; i <= n; ++i) makeUp[i] = state_.LiqVol[i] / solventVol;

  double phi = 0;
  passes_ = 0;
  bool saturated = false;
  while (phi <= 1) {
    state_.LiqVolFrac[1] = phi;
    for (int i = 2; i <= n; ++i) state_.LiqVolFrac[i] = makeUp[i] * (1 - phi);
    CalcLiqMolFrac(state_);
    CalcGamma(state_);
    CalcPartialPressures(state_);
    const double total = TotalVapourPressure(state_);
    ++passes_;
    phi_ = phi;
    if (std::isnan(total)) return Refused(kSaturationNotEvaluatedMessage);
    if (phi == 0 && total >= state_.SysPress)
      return Refused("The Temperature must be Below the Solvent Boiling Point");
    if (total >= state_.SysPress) {
      saturated = true;
      break;
    }
    phi = phi + kFractionStep;
  }
  // Beyond a fraction of 1 the solute volume below would come out negative.
  if (!saturated) return Refused(kNoSaturationMessage);

  list1_ = ModelWarningLines(state_);
  AppendAntoineRangeLines(state_, state_.SysTemp, list1_);
  AppendNonFiniteLines(kLastPartialPressureCol);
  state_.LiqVol[1] = phi * solventVol / (1 - phi);
  mass_ = state_.LiqVol[1] * state_.Cmpds[1].Density;
  list1_.push_back("Solvent will dissolve " + FormatNumber(mass_, "###0.##") + " Kilograms " + state_.Cmpds[1].Name);
  list1_.push_back("OK");
  CalcVapMolFrac(state_);
  CalcVapVolFrac(state_);

  FillGrid(true);
  return Completed(fields.Check1, capture);
}

std::string SaturateCalculator::PressureLine() const {
  return "System Pressure = " + FormatNumber(state_.SysPress, "###0.#") + " mm Hg";
}

std::string SaturateCalculator::TemperatureLine() const {
  return "System Temperature =" + FormatNumber(state_.SysTemp - kKelvinOffset, "###0.#") + " C";
}

void SaturateCalculator::CaptureCalc(Worksheet& sheet) const {
  WriteStandardCapture(sheet, {PressureLine(), TemperatureLine()});
}

}  // namespace morvath
