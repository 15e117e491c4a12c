#include "calculators/binvle_calculator.h"
#include "cli/cli_commands.h"
#include "cli/cli_mixture.h"

namespace morvath::cli {

CommandResult RunBinaryVle(CliContext& ctx, const std::string& pressure, const std::string& name1,
                           const std::string& name2) {
  CliDatabase& db = ctx.Database();
  db.RequireKnown({name1, name2});
  PreparedMixture mixture;
  PrepareMixture(db, {name1, name2}, ctx.Options().model, "BinVLE", mixture);

  GridModel grid;
  BinVLECalculator calc(mixture.state, grid);
  BinVLEFields fields = BinVLEFields::Defaults();
  calc.Activate(fields);
  SizeArraysAfterShow(mixture);
  fields.Text1 = pressure;
  calc.Text1Changed();
  RequireValid(FieldKind::Pressure, fields.Text1);
  CaptureTarget* capture = ctx.Capture();
  fields.Check1 = capture != nullptr;
  const BinVLEOutcome outcome = calc.Calculate(fields, capture);

  CommandResult result;
  CliReport& report = result.report;
  report.caption = calc.Caption();
  report.conditions = {calc.Label3(), calc.Label4(), calc.PressureLine()};
  report.lines = outcome.List1;
  report.grid = GridRows(grid);
  std::vector<std::vector<double>> rows;
  for (int i = 1; i <= BinVLEData::kPoints; ++i) {
    std::vector<double> row;
    for (int j = 1; j <= BinVLEData::kColumns; ++j) row.push_back(calc.Data()(i, j));
    rows.push_back(std::move(row));
  }
  report.numbers = JsonValue::NumberRows(rows);
  SetCaptureReport(result, outcome.captureError);
  return result;
}

}  // namespace morvath::cli
