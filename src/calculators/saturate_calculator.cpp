#include "calculators/saturate_calculator.h"

#include <cmath>

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/equilibrium/liquid_split.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

double TotalVapourPressure(const MixtureState& s) {
  double total = 0.0;
  for (int i = 1; i <= StepCount(s); ++i) total = total + s.VapPartPress[i];
  return total;
}

// The solution with the solute at volume fraction phi and the solvent of makeUp in the
// rest: its total vapour pressure at SysTemp.
double SolutionPressure(MixtureState& s, const CmpdArray& makeUp, double phi) {
  const int n = StepCount(s);
  s.LiqVolFrac[1] = phi;
  // The solvents share what the solute leaves: with phi 0.2 and two equal solvents each gets 0.4.
  for (int i = 2; i <= n; ++i) s.LiqVolFrac[i] = makeUp[i] * (1 - phi);
  // The order matters: each trial brings the mole fractions up to date, then the activity
  // coefficients, then the partial pressures that are summed.
  CalcLiqMolFrac(s);
  CalcGamma(s);
  CalcPartialPressures(s);
  return TotalVapourPressure(s);
}

// Whether the solution SolutionPressure last made splits into two liquids at SysTemp;
// each test starts from the last (the search moves in small steps), see StableLiquid.
bool Splits(const MixtureState& s, LiquidSplit& last) {
  if (!LiquidCanSplit(s)) return false;
  last = StableLiquid(s, s.LiqMolFrac, s.SysTemp, &last);
  return last.stop != SplitStop::Stable;
}

}  // namespace

SaturateCalculator::SaturateCalculator(MixtureState& state, GridModel& grid)
    : StandardCalculator(state, grid, kSaturateDesignCaption, kSaturateTitle, 1) {}

void SaturateCalculator::Activate(SaturateInputs& inputs) {
  SetActivatedCaption();
  // Clear resets the volumes alone; pressure and temperature follow from the defaults.
  Clear(inputs);
  const SaturateInputs defaults = SaturateInputs::Defaults();
  inputs.pressure = defaults.pressure;
  inputs.temperature = defaults.temperature;
  FieldChanged();
  SetupGrid();
}

void SaturateCalculator::Clear(SaturateInputs& inputs) {
  inputs.volumes = SaturateInputs::Defaults().volumes;
  FieldChanged();
}

std::optional<std::string> SaturateCalculator::LeavePressure(const std::string& text) {
  return ValidateField(FieldKind::Pressure, text);
}

std::optional<std::string> SaturateCalculator::LeaveTemperature(const std::string& text) {
  return ValidateField(FieldKind::SaturationTemperature, text);
}

CalcOutcome SaturateCalculator::Calculate(const SaturateInputs& inputs) {
  const int n = StepCount(state_);
  lines_.clear();
  if (TextValue(TotalText(inputs.volumes)) == 0)
    return Refused("Solvent Volume must be Non Zero", VolumeShown(1) ? std::optional<int>(1) : std::nullopt);
  state_.SysTemp = TextValue(inputs.temperature) + kKelvinOffset;
  state_.SysPress = TextValue(inputs.pressure);
  CalcPureVapPress(state_);
  if (state_.PureVapPress[1] < state_.SysPress)
    return Refused("The Temperature must be Above the Solute Boiling Point");

  double solventVol = 0.0;
  for (int i = 2; i <= n; ++i) {
    state_.LiqVol[i] = TextValue(inputs.volumes[i - 1]);
    solventVol = solventVol + state_.LiqVol[i];
  }
  CmpdArray makeUp{};
  makeUp[1] = 1;
  for (int i = 2; i <= n; ++i) makeUp[i] = state_.LiqVol[i] / solventVol;

  double phi = 0;
  double below = 0;  // the last fraction whose solution neither boiled nor split
  passes_ = 0;
  refinePasses_ = 0;
  splitsFirst_ = false;
  bool saturated = false;
  // The search ends where the solution boils or, before that, splits: the solute's
  // solubility. A liquid that splits is one no longer, so its pressure is not the one above.
  LiquidSplit last;
  const auto limit = [&](double total) { return total >= state_.SysPress || Splits(state_, last); };
  while (phi <= 1) {
    const double total = SolutionPressure(state_, makeUp, phi);
    ++passes_;
    phi_ = phi;
    if (std::isnan(total)) return Refused(kSaturationNotEvaluatedMessage);
    if (phi == 0 && Splits(state_, last)) return Refused(kSolventSplitsMessage);
    if (phi == 0 && total >= state_.SysPress) return Refused("The Temperature must be Below the Solvent Boiling Point");
    if (limit(total)) {
      saturated = true;
      break;
    }
    below = phi;
    phi = phi + kFractionStep;
  }
  // Beyond a fraction of 1 the solute volume below would come out negative.
  if (!saturated) return Refused(kNoSaturationMessage);

  // The grid step is far too coarse for the mass near a fraction of 1: bisect between
  // the last fraction that did not boil and the first that did.
  double lo = below, hi = phi;
  bool stateAtHi = true;
  while (hi - lo > kFractionTolerance * (1 - lo)) {
    const double mid = lo + (hi - lo) / 2;
    if (!(mid > lo && mid < hi)) break;
    const double total = SolutionPressure(state_, makeUp, mid);
    ++refinePasses_;
    if (std::isnan(total)) return Refused(kSaturationNotEvaluatedMessage);
    stateAtHi = limit(total);
    (stateAtHi ? hi : lo) = mid;
  }
  if (!stateAtHi) SolutionPressure(state_, makeUp, hi);
  // Where the solution splits first, the answer is the last one liquid, just below.
  splitsFirst_ = Splits(state_, last);
  phi = splitsFirst_ ? lo : hi;
  phi_ = phi;
  if (splitsFirst_) SolutionPressure(state_, makeUp, phi);

  lines_ = ModelWarningLines(state_);
  AppendAntoineRangeLines(state_, state_.SysTemp, lines_);
  bool complete = AppendNonFiniteLines(kLastPartialPressureCol);
  state_.LiqVol[1] = phi * solventVol / (1 - phi);
  mass_ = state_.LiqVol[1] * state_.Cmpds[1].Density;
  if (std::isfinite(state_.LiqVol[1]) && std::isfinite(mass_)) {
    lines_.push_back("Solvent will dissolve " + FormatNumber(mass_, "###0.##") + " Kilograms " + state_.Cmpds[1].Name +
                     (splitsFirst_ ? kSplitsFirstSuffix : ""));
  } else {
    lines_.push_back(kDissolvedMassNotFinite);
    complete = false;
  }
  if (complete) lines_.push_back("OK");
  CalcVapMolFrac(state_);
  CalcVapVolFrac(state_);

  FillGrid(true);
  return Completed(complete);
}

std::string SaturateCalculator::PressureLine() const {
  return "System Pressure = " + ConditionNumber(state_.SysPress, "###0.#") + " mm Hg";
}

std::string SaturateCalculator::TemperatureLine() const {
  return "System Temperature =" + ConditionNumber(state_.SysTemp - kKelvinOffset, "###0.#") + " C";
}

void SaturateCalculator::WriteCapture(Worksheet& sheet) const {
  WriteStandardCapture(sheet, {PressureLine(), TemperatureLine()});
}

}  // namespace morvath
