// vapor-pressure, boiling-point, dew-point and saturation: the calculators with the standard grid.
#include "calculators/boil_pnt_calculator.h"
#include "calculators/dew_pnt_calculator.h"
#include "calculators/saturate_calculator.h"
#include "calculators/vap_press_calculator.h"
#include "cli/cli_commands.h"
#include "cli/cli_error.h"
#include "cli/cli_mixture.h"

namespace morvath::cli {
namespace {

// Parsed NAME=LITRES arguments, checked against the database.
std::vector<CompoundVolume> Compounds(CliDatabase& db, const std::vector<std::string>& arguments,
                                      size_t alreadyChosen = 0) {
  std::vector<CompoundVolume> compounds;
  for (const std::string& a : arguments) compounds.push_back(ParseCompoundVolume(a));
  if (compounds.empty() || compounds.size() + alreadyChosen > static_cast<size_t>(kMaxCmpds))
    throw CliError(kExitUsage, "Give 1 to " + std::to_string(kMaxCmpds) + " compounds in all");
  const std::vector<std::string> known = db.RequireKnown(NamesOf(compounds));
  for (size_t i = 0; i < compounds.size(); ++i) compounds[i].name = known[i];
  return compounds;
}

// Compound values are read from index 1 to n, so compound 1 lands at position 0 of the JSON array.
// With n = 0 the array is empty.
JsonValue Array1(const CmpdArray& values, int n) {
  JsonValue::Array a;
  for (int i = 1; i <= n; ++i) a.emplace_back(values[i]);
  return a;
}

// The unformatted mixture arrays the grid was filled from. Without a bubble point the
// temperature and everything evaluated at it are null.
// The numbers a solve left known, as its grid shows them; the others are null.
JsonValue::Object MixtureNumbers(const MixtureState& s, GridShows shows = GridShows::Everything) {
  const int n = s.NumCmpds;
  // The value is built before known is looked at, so the arrays must be readable up to n even
  // where the result is null.
  const auto knownIf = [](bool known, JsonValue v) { return known ? v : JsonValue(); };
  const bool found = shows == GridShows::Everything;
  // LiquidOnly keeps the liquid fractions and nulls the vapour fractions, VapourOnly does the
  // reverse, and both null the temperature, pure pressures, gammas and partial pressures. SysPress
  // and LiqVol are written in each case.
  const bool liquid = shows != GridShows::VapourOnly, vapour = shows != GridShows::LiquidOnly;
  return {
      {"SysTemp", knownIf(found, s.SysTemp)},
      {"SysPress", s.SysPress},
      {"LiqVol", Array1(s.LiqVol, n)},
      {"LiqVolFrac", knownIf(liquid, Array1(s.LiqVolFrac, n))},
      {"LiqMolFrac", knownIf(liquid, Array1(s.LiqMolFrac, n))},
      {"PureVapPress", knownIf(found, Array1(s.PureVapPress, n))},
      {"Gamma", knownIf(found, Array1(s.Gamma, n))},
      {"VapPartPress", knownIf(found, Array1(s.VapPartPress, n))},
      {"VapMolFrac", knownIf(vapour, Array1(s.VapMolFrac, n))},
      {"VapVolFrac", knownIf(vapour, Array1(s.VapVolFrac, n))},
  };
}

// A liquid in two phases has no one Gamma: null, and after the other numbers each
// phase's share of the liquid (mol), mole fractions and Gamma. One liquid keeps the
// numbers as they always were.
JsonValue::Object WithLiquidPhases(JsonValue::Object numbers, const StandardCalculator& calc) {
  const LiquidSplit& split = calc.Split();
  if (!split.twoLiquids()) return numbers;
  const int n = calc.State().NumCmpds;
  for (auto& [key, value] : numbers)
    if (key == "Gamma") value = JsonValue();
  JsonValue::Array phases;
  for (int p = 0; p < 2; ++p)
    phases.emplace_back(JsonValue::Object{{"share", p == 0 ? split.share : 1.0 - split.share},
                                          {"LiqMolFrac", Array1(split.phases[p].x, n)},
                                          {"Gamma", Array1(split.phases[p].gamma, n)}});
  numbers.emplace_back("liquidPhases", std::move(phases));
  numbers.emplace_back("thirdLiquid", split.stop == SplitStop::ThreeLiquids);
  return numbers;
}

// A refused calculation ends the command with the window's message.
void RequireCalculated(const CalcOutcome& outcome) {
  if (outcome.refusal) throw CliError(kExitRefused, *outcome.refusal);
}

// Copies what it needs out of the calculator, so the report stays valid after the calculator is
// gone. An invisible grid leaves report.grid empty: the text then has no table and the JSON shows
// an empty array.
CliReport Report(const StandardCalculator& calc, const CalcOutcome& outcome, std::vector<std::string> conditions,
                 JsonValue::Object numbers) {
  CliReport report;
  report.caption = calc.Caption();
  report.conditions = std::move(conditions);
  report.lines = outcome.lines;
  if (calc.Grid().Visible()) report.grid = GridRows(calc.Grid());
  report.leftAlignedCols = 1;
  report.numbers = std::move(numbers);
  report.complete = outcome.complete;
  return report;
}

// A field's text as typed, checked as when the field is left.
void TypeField(std::string& field, const std::string& text, FieldKind kind) {
  // The text is stored first and the check then runs on the stored field.
  field = text;
  RequireValid(kind, field);
}

// A standard-grid calculation as its window runs it: "Next >>" with the names, the
// activation, the arrays sized as after the showing, the condition fields, the volumes
// from compound firstVolume on, then "Calculate" and, when there is a capture, the
// capture. The report is made from the calculator and its outcome.
template <class Calculator, class Inputs, class SetConditions, class MakeReport>
CommandResult RunStandardCalculation(CliContext& ctx, const std::vector<std::string>& names, Calculation calcType,
                                     const std::vector<CompoundVolume>& volumes, size_t firstVolume,
                                     SetConditions setConditions, MakeReport makeReport) {
  // The calculator is constructed on mixture.state and grid; both are declared before it and
  // therefore outlive it.
  PreparedMixture mixture;
  PrepareMixture(ctx.Database(), names, ctx.Options().model, calcType, mixture);

  GridModel grid;
  Calculator calc(mixture.state, grid);
  // Compiled only for calculators that have a Bubble member; for the others --precise has nothing
  // to set here.
  if constexpr (requires { calc.Bubble; }) calc.Bubble.precise = ctx.Options().precise;
  Inputs inputs = Inputs::Defaults();
  // Activation gets the default inputs. The typed conditions and volumes follow it and overwrite
  // the defaults.
  calc.Activate(inputs);
  SizeArraysAfterShow(mixture);
  setConditions(inputs);
  // For saturation firstVolume is 1: volumes[0], the first solvent, goes to inputs.volumes[1], and
  // entry 0, the solute's, keeps what it had.
  for (size_t i = 0; i < volumes.size(); ++i)
    TypeField(inputs.volumes[firstVolume + i], volumes[i].litres, FieldKind::Volume);
  calc.FieldChanged();
  const CalcOutcome outcome = calc.Calculate(inputs);
  // Must stay ahead of the capture and the report: a refusal throws here, so neither is made from
  // a calculation that did not run.
  RequireCalculated(outcome);
  CommandResult result;
  // A null target means that no capture was asked for, and result.capture stays empty. A capture's
  // status is only stored here; the report is still made, and the caller turns the status into
  // messages and an exit code.
  if (CaptureTarget* capture = ctx.Capture()) result.capture = calc.Capture(*capture);
  // Has to read the calculator now, since it is destroyed when this function returns.
  result.report = makeReport(calc, outcome);
  return result;
}

}  // namespace

CommandResult RunVaporPressure(CliContext& ctx, const std::string& temperature,
                               const std::vector<std::string>& arguments) {
  const std::vector<CompoundVolume> compounds = Compounds(ctx.Database(), arguments);
  return RunStandardCalculation<VapPressCalculator, VapPressInputs>(
      ctx, NamesOf(compounds), Calculation::VapPress, compounds, 0,
      [&](VapPressInputs& inputs) { TypeField(inputs.temperature, temperature, FieldKind::Temperature); },
      [](const VapPressCalculator& calc, const CalcOutcome& outcome) {
        return Report(calc, outcome, {calc.ConditionLine()}, WithLiquidPhases(MixtureNumbers(calc.State()), calc));
      });
}

CommandResult RunBoilingPoint(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& arguments) {
  const std::vector<CompoundVolume> compounds = Compounds(ctx.Database(), arguments);
  return RunStandardCalculation<BoilPntCalculator, BoilPntInputs>(
      ctx, NamesOf(compounds), Calculation::BoilPt, compounds, 0,
      [&](BoilPntInputs& inputs) { TypeField(inputs.pressure, pressure, FieldKind::Pressure); },
      [](const BoilPntCalculator& calc, const CalcOutcome& outcome) {
        JsonValue::Object numbers = MixtureNumbers(calc.State(), calc.Known());
        numbers.emplace_back("converged", calc.Solve().converged());
        return Report(calc, outcome, {calc.ConditionLine()}, WithLiquidPhases(std::move(numbers), calc));
      });
}

CommandResult RunDewPoint(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& arguments) {
  const std::vector<CompoundVolume> compounds = Compounds(ctx.Database(), arguments);
  return RunStandardCalculation<DewPntCalculator, DewPntInputs>(
      ctx, NamesOf(compounds), Calculation::DewPt, compounds, 0,
      [&](DewPntInputs& inputs) { TypeField(inputs.pressure, pressure, FieldKind::Pressure); },
      [](const DewPntCalculator& calc, const CalcOutcome& outcome) {
        JsonValue::Object numbers = MixtureNumbers(calc.State(), calc.Known());
        numbers.emplace_back("converged", calc.Solve().converged());
        return Report(calc, outcome, {calc.ConditionLine()}, WithLiquidPhases(std::move(numbers), calc));
      });
}

CommandResult RunSaturation(CliContext& ctx, const std::string& pressure, const std::string& temperature,
                            const std::string& solute, const std::vector<std::string>& solvents) {
  CliDatabase& db = ctx.Database();
  const std::string known = db.RequireKnown({solute}).front();
  const std::vector<CompoundVolume> compounds = Compounds(db, solvents, 1);
  std::vector<std::string> names = NamesOf(compounds);
  names.insert(names.begin(), known);
  // The solute has no volume field: the solvents start at compound 2.
  return RunStandardCalculation<SaturateCalculator, SaturateInputs>(
      ctx, names, Calculation::Saturation, compounds, 1,
      [&](SaturateInputs& inputs) {
        TypeField(inputs.pressure, pressure, FieldKind::Pressure);
        TypeField(inputs.temperature, temperature, FieldKind::SaturationTemperature);
      },
      [](const SaturateCalculator& calc, const CalcOutcome& outcome) {
        JsonValue::Object numbers = MixtureNumbers(calc.State());
        numbers.emplace_back("SoluteFraction", calc.SoluteFraction());
        numbers.emplace_back("SoluteMass", calc.SoluteMass());
        return Report(calc, outcome, {calc.PressureLine(), calc.TemperatureLine()}, std::move(numbers));
      });
}

}  // namespace morvath::cli
