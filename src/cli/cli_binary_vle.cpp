#include "calculators/binvle_calculator.h"
#include "calculators/binvle_plot.h"
#include "calculators/measured_data.h"
#include "calculators/model_comparison.h"
#include "calculators/nrtl_fit.h"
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
                                      {"kind", KindText(a)}});
  return items;
}

JsonValue LiquidPhasesJson(const std::vector<LiquidRange>& ranges) {
  JsonValue::Array items;
  for (const LiquidRange& r : ranges)
    items.push_back(JsonValue::Object{{"x1Low", r.x1Low},
                                      {"x1High", r.x1High},
                                      {"x1LowVolume", r.x1LowVolume},
                                      {"x1HighVolume", r.x1HighVolume},
                                      {"temperature", r.temperature},
                                      {"pressure", r.pressure}});
  return items;
}

// The quantity compared is the one left free: pressure at constant temperature, otherwise
// temperature. A deviation with no points behind it is given as an empty JsonValue, so that it
// cannot be mistaken for a perfect fit of 0; the point counts are written either way.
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

JsonValue ConsistencyJson(const ConsistencyTest& t) {
  JsonValue::Object o{{"test", t.name},
                      {"tested", t.tested},
                      {"consistent", t.tested ? JsonValue(t.consistent) : JsonValue()},
                      {"points", t.points}};
  if (t.name == "Herington area test") {
    o.push_back({"D", t.tested ? JsonValue(t.d) : JsonValue()});
    o.push_back({"J", t.tested ? JsonValue(t.j) : JsonValue()});
    o.push_back({"limit", kHeringtonLimit});
  } else {
    o.push_back({"meanDeltaY1", t.tested ? JsonValue(t.meanDeltaY1) : JsonValue()});
    o.push_back({"limit", kVanNessLimit});
  }
  o.push_back({"message", t.tested ? JsonValue() : JsonValue(t.message)});
  return o;
}

// Parameters, their standard errors and correlations are null unless the fit is a result.
JsonValue FitJson(const NrtlFit& fit) {
  const bool alphaFitted = fit.names.size() == 3;
  JsonValue parameters;
  JsonValue errors;
  JsonValue correlation;
  if (fit.fitted) {
    parameters =
        JsonValue::Object{{"bAB", fit.parameters.bAB}, {"bBA", fit.parameters.bBA}, {"alpha", fit.parameters.alpha}};
    errors = JsonValue::Object{{"bAB", fit.standardErrors[0]},
                               {"bBA", fit.standardErrors[1]},
                               {"alpha", alphaFitted ? JsonValue(fit.standardErrors[2]) : JsonValue()}};
    JsonValue::Object pairs;
    for (std::size_t a = 0; a < fit.names.size(); ++a)
      for (std::size_t b = a + 1; b < fit.names.size(); ++b)
        pairs.push_back({fit.names[a] + "/" + fit.names[b], fit.correlation[a][b]});
    correlation = pairs;
  }
  const bool isothermal = fit.constant == BinVLEConstant::Temperature;
  JsonValue::Object sigma;
  if (isothermal)
    sigma.push_back({"pressurePercent", 100 * fit.options.sigmaPressure});
  else
    sigma.push_back({"temperature", fit.options.sigmaTemperature});
  sigma.push_back({"y1", fit.options.sigmaY1});
  return JsonValue::Object{{"fitted", fit.fitted},
                           {"failure", fit.fitted ? JsonValue() : JsonValue(fit.failure)},
                           {"alphaFitted", alphaFitted},
                           {"start", fit.fromDatabase ? "database" : "several"},
                           {"points", fit.points},
                           {"residuals", fit.residuals},
                           {"sigma", sigma},
                           {"parameters", parameters},
                           {"standardErrors", errors},
                           {"correlation", correlation},
                           {"objective", fit.fitted ? JsonValue(fit.objective) : JsonValue()},
                           {"iterations", fit.fitted ? JsonValue(fit.iterations) : JsonValue()},
                           {"deviations",
                            JsonValue::Object{{"before", fit.before ? DeviationJson(*fit.before) : JsonValue()},
                                              {"after", fit.after ? DeviationJson(*fit.after) : JsonValue()}}},
                           {"consistency", ConsistencyJson(fit.consistency)}};
}

// Turns a measured-data error into a CliError with the refusal exit code, keeping its text; other
// exceptions pass through unchanged.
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
  // Only where the liquid splits, so that every other table's object stays as it was.
  if (!calc.LiquidRanges().empty()) report.extraJson.push_back({"liquidPhases", LiquidPhasesJson(calc.LiquidRanges())});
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
    for (const std::string& line : ComparedResultLines(curves, args.constant)) report.lines.push_back(line);
  for (const std::string& line : DeviationLines(curves)) report.lines.push_back(line);
  if (args.compareModels) {
    JsonValue::Array models;
    for (const ModelCurve& c : curves) {
      JsonValue::Object model{{"model", c.model},
                              {"computed", c.Computed()},
                              {"missing", JsonValue::Strings(c.missing)},
                              {"azeotropes", AzeotropesJson(c.azeotropes.found)},
                              {"deviation", c.deviation ? DeviationJson(*c.deviation) : JsonValue()}};
      if (!c.liquidRanges.empty()) model.insert(model.begin() + 3, {"liquidPhases", LiquidPhasesJson(c.liquidRanges)});
      models.push_back(std::move(model));
    }
    report.extraJson.push_back({"comparison", models});
  } else if (measuredGiven) {
    report.extraJson.push_back({"deviation", DeviationJson(*curves[0].deviation)});
  }

  // The fit's lines come after every other line.
  std::optional<ModelCurve> fitted;
  if (args.fitNrtl) {
    NrtlFitOptions options;
    options.fitAlpha = args.fitAlpha;
    options.sigmaTemperature = args.sigmaT;
    options.sigmaPressure = args.sigmaP / 100;
    options.sigmaY1 = args.sigmaY;
    const NrtlFit fit = FitNrtl(state, db.Database().NrtlSheet, measured, args.constant, options);
    for (const std::string& line : NrtlFitLines(fit)) report.lines.push_back(line);
    report.extraJson.push_back({"fit", FitJson(fit)});
    if (!fit.fitted) report.complete = false;
    // The fit's worksheet after the table's, as the window captures it.
    CaptureTarget* capture = ctx.Capture();
    if (capture && result.capture && result.capture->status == CaptureReport::Status::Written)
      result.capture = CaptureIntoNewSheet(*capture, [&](Worksheet& sheet) {
        WriteNrtlFitCapture(sheet, calc.Caption(), report.conditions, state.Cmpds[1].Name, state.Cmpds[2].Name, fit);
      });
    if (fit.fitted && !args.plot.path.empty())
      fitted = FittedNrtlCurve(state, fit.parameters, &measured, args.constant, calc.Bubble);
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
        if (c.Computed()) input.curves.push_back({c.model, &c.table, c.azeotropes.found, c.liquidRanges});
    } else {
      input.curves.push_back({state.ThermoModel, &calc.Data(), calc.Azeotropes().found, calc.LiquidRanges()});
    }
    if (fitted) input.curves.push_back({fitted->model, &fitted->table, fitted->azeotropes.found, fitted->liquidRanges});
    const BinaryPlotKind kind = args.plotKind == "txy" ? BinaryPlotKind::TXY : BinaryPlotKind::YX;
    const CompositionBasis basis = args.plotBasis == "mole" ? CompositionBasis::Mole : CompositionBasis::Volume;
    result.plotError = WritePlots(args.plot, {BinaryPlot(input, kind, basis)});
  }
  return result;
}

}  // namespace morvath::cli
