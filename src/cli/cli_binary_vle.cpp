#include "calculators/binvle_calculator.h"
#include "cli/cli_commands.h"
#include "cli/cli_mixture.h"

namespace morvath::cli {

CommandResult RunBinaryVle(CliContext& ctx, const std::string& pressure, const std::string& name1,
                           const std::string& name2) {
  CliDatabase& db = ctx.Database();
  db.RequireKnown({name1, name2});
  PreparedMixture mixture;
  PrepareMixture(db, {name1, name2}, ctx.Options().model, Calculation::BinVLE, mixture);

  GridModel grid;
  BinVLECalculator calc(mixture.state, grid);
  calc.Bubble.precise = ctx.Options().precise;
  BinVLEInputs inputs = BinVLEInputs::Defaults();
  calc.Activate(inputs);
  SizeArraysAfterShow(mixture);
  inputs.pressure = pressure;
  calc.PressureChanged();
  RequireValid(FieldKind::Pressure, inputs.pressure);
  const BinVLEOutcome outcome = calc.Calculate(inputs);

  CommandResult result;
  if (CaptureTarget* capture = ctx.Capture()) result.capture = calc.Capture(*capture);
  CliReport& report = result.report;
  report.caption = calc.Caption();
  report.conditions = {calc.Compound1Label(), calc.Compound2Label(), calc.PressureLine()};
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
  return result;
}

}  // namespace morvath::cli
