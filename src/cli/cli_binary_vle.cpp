#include "calculators/binvle_calculator.h"
#include "calculators/binvle_plot.h"
#include "calculators/measured_data.h"
#include "calculators/model_comparison.h"
#include "cli/cli_commands.h"
#include "cli/cli_error.h"
#include "cli/cli_mixture.h"
#include "engine/units.h"

namespace morvath::cli {
namespace {

JsonValue AzeotropesJson(const std::vector<Azeotrope>& found) {
  JsonValue::Array items;
  for (const Azeotrope& a : found)
    items.push_back(JsonValue::Object{{"x1Mole", a.x1Mole},
                                      {"x1Volume", a.x1Volume},
                                      {"temperature", a.temperature},
                                      {"pressure", a.pressure},
                                      {"kind", KindText(a.kind)}});
  return items;
}

JsonValue DeviationJson(const ModelDeviation& d) {
  if (d.constant == BinVLEConstant::Temperature)
    return JsonValue::Object{{"pressurePoints", d.pressurePoints},
                             {"pressure", d.pressurePoints > 0 ? JsonValue(d.pressure) : JsonValue()},
                             {"y1Points", d.vapourPoints},
                             {"y1", d.vapourPoints > 0 ? JsonValue(d.y1) : JsonValue()},
                             {"failedPoints", d.failedPoints}};
  return JsonValue::Object{{"temperaturePoints", d.temperaturePoints},
                           {"temperature", d.temperaturePoints > 0 ? JsonValue(d.temperature) : JsonValue()},
                           {"y1Points", d.vapourPoints},
                           {"y1", d.vapourPoints > 0 ? JsonValue(d.y1) : JsonValue()},
                           {"failedPoints", d.failedPoints}};
}

MeasuredData ReadMeasured(const std::string& path, BinVLEConstant constant) {
  try {
    return ReadMeasuredFile(path, constant);
  } catch (const MeasuredDataError& e) {
    throw CliError(kExitRefused, e.what());
  }
}

}  // namespace

CommandResult RunBinaryVle(CliContext& ctx, const BinaryVleArgs& args) {
  CliDatabase& db = ctx.Database();
  const std::vector<std::string> names = db.RequireKnown({args.name1, args.name2});
  PreparedMixture mixture;
  PrepareMixture(db, names, ctx.Options().model, Calculation::BinVLE, mixture);

  GridModel grid;
  BinVLECalculator calc(mixture.state, grid);
  calc.Bubble.precise = ctx.Options().precise;
  BinVLEInputs inputs = BinVLEInputs::Defaults();
  calc.Activate(inputs);
  SizeArraysAfterShow(mixture);
  inputs.constant = args.constant;
  if (args.constant == BinVLEConstant::Temperature) {
    inputs.temperature = args.temperature;
    calc.TemperatureChanged();
    RequireValid(FieldKind::Temperature, inputs.temperature);
  } else {
    inputs.pressure = args.pressure;
    calc.PressureChanged();
    RequireValid(FieldKind::Pressure, inputs.pressure);
  }
  if (!args.plot.path.empty()) CheckPlotRequest(args.plot);
  const bool measuredGiven = !args.measured.empty();
  const MeasuredData measured = measuredGiven ? ReadMeasured(args.measured, args.constant) : MeasuredData{};
  const BinVLEOutcome outcome = calc.Calculate(inputs);

  CommandResult result;
  if (CaptureTarget* capture = ctx.Capture()) result.capture = calc.Capture(*capture);
  CliReport& report = result.report;
  report.caption = calc.Caption();
  report.conditions = {calc.Compound1Label(), calc.Compound2Label(), calc.ConditionLine()};
  report.lines = outcome.lines;
  report.complete = outcome.complete;
  std::vector<std::vector<double>> rows;
  // With no point converged there is no table: the lines say so.
  if (grid.Visible()) report.grid = GridRows(grid);
  for (int i = 1; i <= BinVLEData::kPoints && grid.Visible(); ++i) {
    std::vector<double> row;
    for (int j = 1; j <= BinVLEData::kColumns; ++j) row.push_back(calc.Data()(i, j));
    rows.push_back(std::move(row));
  }
  report.numbers = JsonValue::NumberRows(rows);
  report.extraJson.push_back({"azeotropes", AzeotropesJson(calc.Azeotropes().found)});

  // The calculated model first; the comparison adds the others.
  const MixtureState& state = calc.State();
  std::vector<ModelCurve> curves;
  if (args.compareModels) {
    curves = CompareModels(state, db.Database().UnifacSheet, db.Database().NrtlSheet,
                           measuredGiven ? &measured : nullptr, args.constant, calc.Bubble);
  } else if (measuredGiven) {
    ModelCurve own;
    own.model = state.ThermoModel;
    own.deviation = DeviationFrom(state, measured, args.constant);
    curves.push_back(std::move(own));
  }
  if (measuredGiven)
    if (const auto warning =
            MeasuredConditionWarning(measured, args.constant, state.SysPress, state.SysTemp - kKelvinOffset))
      report.lines.push_back(*warning);
  for (const std::string& line : ComparisonLines(curves)) report.lines.push_back(line);
  if (args.compareModels)
    for (const ModelCurve& c : curves)
      for (const Azeotrope& a : c.azeotropes.found) report.lines.push_back(c.model + ": " + AzeotropeLine(a));
  for (const std::string& line : DeviationLines(curves)) report.lines.push_back(line);
  if (args.compareModels) {
    JsonValue::Array models;
    for (const ModelCurve& c : curves)
      models.push_back(JsonValue::Object{{"model", c.model},
                                         {"computed", c.Computed()},
                                         {"missing", JsonValue::Strings(c.missing)},
                                         {"azeotropes", AzeotropesJson(c.azeotropes.found)},
                                         {"deviation", c.deviation ? DeviationJson(*c.deviation) : JsonValue()}});
    report.extraJson.push_back({"comparison", models});
  } else if (measuredGiven) {
    report.extraJson.push_back({"deviation", DeviationJson(*curves[0].deviation)});
  }

  if (!args.plot.path.empty()) {
    BinaryPlotInput input;
    input.name1 = state.Cmpds[1].Name;
    input.name2 = state.Cmpds[2].Name;
    input.pressure = state.SysPress;
    input.constant = args.constant;
    input.temperature = state.SysTemp - kKelvinOffset;
    input.state = &state;
    input.measured = measuredGiven ? &measured : nullptr;
    if (args.compareModels) {
      for (const ModelCurve& c : curves)
        if (c.Computed()) input.curves.push_back({c.model, &c.table, c.azeotropes.found});
    } else {
      input.curves.push_back({state.ThermoModel, &calc.Data(), calc.Azeotropes().found});
    }
    const BinaryPlotKind kind = args.plotKind == "txy" ? BinaryPlotKind::TXY : BinaryPlotKind::YX;
    const CompositionBasis basis = args.plotBasis == "mole" ? CompositionBasis::Mole : CompositionBasis::Volume;
    result.plotError = WritePlots(args.plot, {BinaryPlot(input, kind, basis)});
  }
  return result;
}

}  // namespace morvath::cli
