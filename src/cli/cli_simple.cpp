// vapor-pressure, boiling-point and saturation: the calculators with the standard grid.
#include "boil_pnt_calculator.h"
#include "cli_commands.h"
#include "cli_error.h"
#include "cli_mixture.h"
#include "saturate_calculator.h"
#include "vap_press_calculator.h"

namespace morvath::cli {
namespace {

// Parsed NAME=LITRES arguments, checked against the database.
std::vector<CompoundVolume> Compounds(CliDatabase& db, const std::vector<std::string>& arguments,
                                      size_t alreadyChosen = 0) {
  std::vector<CompoundVolume> compounds;
  for (const std::string& a : arguments) compounds.push_back(ParseCompoundVolume(a));
  if (compounds.empty() || compounds.size() + alreadyChosen > static_cast<size_t>(kMaxCmpds))
    throw CliError(kExitUsage, "Give 1 to " + std::to_string(kMaxCmpds) + " compounds in all");
  std::vector<std::string> names;
  for (const CompoundVolume& c : compounds) names.push_back(c.name);
  db.RequireKnown(names);
  return compounds;
}

std::vector<std::string> Names(const std::vector<CompoundVolume>& compounds) {
  std::vector<std::string> names;
  for (const CompoundVolume& c : compounds) names.push_back(c.name);
  return names;
}

JsonValue Array1(const CmpdArray& values, int n) {
  JsonValue::Array a;
  for (int i = 1; i <= n; ++i) a.emplace_back(values[i]);
  return a;
}

// The unformatted mixture arrays the grid was filled from.
JsonValue::Object MixtureNumbers(const MixtureState& s) {
  const int n = s.NumCmpds;
  return {
      {"SysTemp", s.SysTemp},
      {"SysPress", s.SysPress},
      {"LiqVol", Array1(s.LiqVol, n)},
      {"LiqVolFrac", Array1(s.LiqVolFrac, n)},
      {"LiqMolFrac", Array1(s.LiqMolFrac, n)},
      {"PureVapPress", Array1(s.PureVapPress, n)},
      {"Gamma", Array1(s.Gamma, n)},
      {"VapPartPress", Array1(s.VapPartPress, n)},
      {"VapMolFrac", Array1(s.VapMolFrac, n)},
      {"VapVolFrac", Array1(s.VapVolFrac, n)},
  };
}

// A refused calculation ends the command with the window's message.
void RequireCalculated(const CalcOutcome& outcome) {
  if (outcome.message) throw CliError(kExitRefused, *outcome.message);
}

CommandResult Report(const StandardCalculator& calc, const CalcOutcome& outcome,
                     std::vector<std::string> conditions, JsonValue::Object numbers) {
  CommandResult result;
  result.report.caption = calc.Caption();
  result.report.conditions = std::move(conditions);
  result.report.lines = outcome.List1;
  if (calc.Grid().Visible()) result.report.grid = GridRows(calc.Grid());
  result.report.leftAlignedCols = 1;
  result.report.numbers = std::move(numbers);
  SetCaptureReport(result, outcome.captureError);
  return result;
}

}  // namespace

CommandResult RunVaporPressure(CliContext& ctx, const std::string& temperature,
                               const std::vector<std::string>& arguments) {
  CliDatabase& db = ctx.Database();
  const std::vector<CompoundVolume> compounds = Compounds(db, arguments);
  PreparedMixture mixture;
  PrepareMixture(db, Names(compounds), ctx.Options().model, "VapPress", mixture);

  GridModel grid;
  VapPressCalculator calc(mixture.state, grid);
  VapPressFields fields = VapPressFields::Defaults();
  calc.Activate(fields);
  SizeArraysAfterShow(mixture);
  fields.Text2 = temperature;
  RequireValid(FieldKind::Temperature, fields.Text2);
  for (size_t i = 0; i < compounds.size(); ++i) {
    fields.Text1[i] = compounds[i].litres;
    RequireValid(FieldKind::Volume, fields.Text1[i]);
  }
  calc.FieldChanged();
  CaptureTarget* capture = ctx.Capture();
  fields.Check1 = capture != nullptr;
  const CalcOutcome outcome = calc.Calculate(fields, capture);
  RequireCalculated(outcome);
  return Report(calc, outcome, {calc.ConditionLine()}, MixtureNumbers(calc.State()));
}

CommandResult RunBoilingPoint(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& arguments) {
  CliDatabase& db = ctx.Database();
  const std::vector<CompoundVolume> compounds = Compounds(db, arguments);
  PreparedMixture mixture;
  PrepareMixture(db, Names(compounds), ctx.Options().model, "BoilPt", mixture);

  GridModel grid;
  BoilPntCalculator calc(mixture.state, grid);
  BoilPntFields fields = BoilPntFields::Defaults();
  calc.Activate(fields);
  SizeArraysAfterShow(mixture);
  fields.Text2 = pressure;
  RequireValid(FieldKind::Pressure, fields.Text2);
  for (size_t i = 0; i < compounds.size(); ++i) {
    fields.Text1[i] = compounds[i].litres;
    RequireValid(FieldKind::Volume, fields.Text1[i]);
  }
  calc.FieldChanged();
  CaptureTarget* capture = ctx.Capture();
  fields.Check1 = capture != nullptr;
  const CalcOutcome outcome = calc.Calculate(fields, capture);
  RequireCalculated(outcome);
  JsonValue::Object numbers = MixtureNumbers(calc.State());
  numbers.emplace_back("converged", calc.Solve().converged);
  return Report(calc, outcome, {calc.ConditionLine()}, std::move(numbers));
}

CommandResult RunSaturation(CliContext& ctx, const std::string& pressure, const std::string& temperature,
                            const std::string& solute, const std::vector<std::string>& solvents) {
  CliDatabase& db = ctx.Database();
  db.RequireKnown({solute});
  const std::vector<CompoundVolume> compounds = Compounds(db, solvents, 1);
  std::vector<std::string> names = {solute};
  for (const CompoundVolume& c : compounds) names.push_back(c.name);
  PreparedMixture mixture;
  PrepareMixture(db, names, ctx.Options().model, "Saturation", mixture);

  GridModel grid;
  SaturateCalculator calc(mixture.state, grid);
  SaturateFields fields = SaturateFields::Defaults();
  calc.Activate(fields);
  SizeArraysAfterShow(mixture);
  fields.Text2 = pressure;
  RequireValid(FieldKind::Pressure, fields.Text2);
  fields.Text3 = temperature;
  RequireValid(FieldKind::SaturationTemperature, fields.Text3);
  for (size_t i = 0; i < compounds.size(); ++i) {
    fields.Text1[i + 1] = compounds[i].litres;
    RequireValid(FieldKind::Volume, fields.Text1[i + 1]);
  }
  calc.FieldChanged();
  CaptureTarget* capture = ctx.Capture();
  fields.Check1 = capture != nullptr;
  const CalcOutcome outcome = calc.Calculate(fields, capture);
  RequireCalculated(outcome);
  JsonValue::Object numbers = MixtureNumbers(calc.State());
  numbers.emplace_back("SoluteFraction", calc.SoluteFraction());
  numbers.emplace_back("SoluteMass", calc.SoluteMass());
  return Report(calc, outcome, {calc.PressureLine(), calc.TemperatureLine()}, std::move(numbers));
}

}  // namespace morvath::cli
