// distill: a run of shots of the simple distillation calculator.
#include <cmath>

#include "calculators/distill_calculator.h"
#include "calculators/distill_plot.h"
#include "calculators/number_text.h"
#include "cli/cli_commands.h"
#include "cli/cli_error.h"
#include "cli/cli_mixture.h"

namespace morvath::cli {
namespace {

struct ShotArgs {
  std::vector<std::string> added;  // one text per compound
  std::string final;
};

// With three compounds, "0.1,0,0:0.5" gives added {"0.1", "0", "0"} and final "0.5". The texts are
// only split here, not read as numbers; RunDistill validates them.
ShotArgs ParseShot(const std::string& argument, size_t numCmpds) {
  const size_t colon = argument.rfind(':');
  const std::string usage =
      "Expected --shot ADDED1,...,ADDED" + std::to_string(numCmpds) + ":FINAL, got \"" + argument + "\"";
  if (colon == std::string::npos) throw CliError(kExitUsage, usage);
  ShotArgs shot;
  shot.final = argument.substr(colon + 1);
  const std::string list = argument.substr(0, colon);
  size_t start = 0;
  while (true) {
    const size_t comma = list.find(',', start);
    // Runs once even for an empty list, and a trailing comma adds an empty text. So ":0.5" passes
    // the count with one compound, and its empty text goes on to the volume check.
    shot.added.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (shot.added.size() != numCmpds) throw CliError(kExitUsage, usage);
  return shot;
}

// SetText reports a closed field by returning false; turning that into an error keeps a shot from
// running on values that were never entered.
void Set(DistillCalculator& calc, DistillField field, int index, const std::string& text) {
  if (!calc.SetText(field, index, text))
    throw CliError(kExitRefused, "That field is not open at this point of the run");
}

// The shot's refusal, or the run goes on. Each shot rewrites the whole capture of the
// run, as the window does, so the last shot's report is the one that counts.
void RunShot(DistillCalculator& calc, int k, CaptureTarget* capture, CommandResult& result) {
  const DistillShotOutcome outcome = calc.Shot(k);
  // The calculator's own message comes first; the general one is for a shot that did not run and
  // gave no reason.
  if (outcome.refusal) throw CliError(kExitRefused, *outcome.refusal);
  if (!outcome.ran) throw CliError(kExitRefused, "The shot could not be run");
  result.report.complete = outcome.complete;
  if (capture != nullptr && calc.Inputs().capture) result.capture = calc.Capture(*capture);
}

const char* ShotName(int k) {
  static const char* const names[] = {"Initial", "Shot 1", "Shot 2", "Shot 3", "Shot 4"};
  return names[k];
}

std::string RunCellText(double value, int col) {
  if (!std::isfinite(value)) return {};  // a row whose bubble points were not found
  if (col == DistillTable::kPressureCol) return FormatNumber(value, "####0.#");
  if (col == DistillTable::kPotTempCol) return FormatNumber(value, "###0.00");
  if (col <= DistillTable::kPotVolCol) return FormatNumber(value, "####0.000");
  return FormatNumber(value, "0.00000");
}

}  // namespace

CommandResult RunDistill(CliContext& ctx, const DistillArgs& args) {
  CliDatabase& db = ctx.Database();
  std::vector<CompoundVolume> compounds;
  for (const std::string& a : args.compounds) compounds.push_back(ParseCompoundVolume(a));
  if (compounds.empty() || compounds.size() > static_cast<size_t>(kMaxCmpds))
    throw CliError(kExitUsage, "Give 1 to " + std::to_string(kMaxCmpds) + " compounds");
  if (args.shots.size() > static_cast<size_t>(kDistillShots - 1))
    throw CliError(kExitUsage, "At most " + std::to_string(kDistillShots - 1) + " --shot after the initial charge");
  std::vector<ShotArgs> shots;
  for (const std::string& s : args.shots) shots.push_back(ParseShot(s, compounds.size()));
  const std::vector<std::string> names = db.RequireKnown(NamesOf(compounds));

  PreparedMixture mixture;
  PrepareMixture(db, names, ctx.Options().model, Calculation::Distill, mixture);
  DistillCalculator calc(mixture.state);
  calc.Integration().Bubble.precise = ctx.Options().precise;
  SizeArraysAfterShow(mixture);

  // Every value is checked before the run starts, in the order of the window's fields.
  RequireValid(FieldKind::Pressure, args.pressure);
  RequireValid(FieldKind::StepVolume, args.step);
  RequireValid(FieldKind::StepVolume, args.captureStep);
  for (const CompoundVolume& c : compounds) RequireValid(FieldKind::Volume, c.litres);
  RequireValid(FieldKind::Volume, args.final);
  for (const ShotArgs& shot : shots) {
    for (const std::string& added : shot.added) RequireValid(FieldKind::Volume, added);
    RequireValid(FieldKind::Volume, shot.final);
  }

  if (!args.plot.path.empty()) CheckPlotRequest(args.plot);

  CaptureTarget* capture = ctx.Capture();
  Set(calc, DistillField::Pressure, 0, args.pressure);
  Set(calc, DistillField::StepVolume, 0, args.step);
  Set(calc, DistillField::CaptureStepVolume, 0, args.captureStep);
  calc.SetCapture(capture != nullptr);
  for (size_t i = 0; i < compounds.size(); ++i)
    Set(calc, DistillField::InitialCharge, static_cast<int>(i), compounds[i].litres);
  Set(calc, DistillField::FinalVolume, 0, args.final);

  CommandResult result;
  RunShot(calc, 0, capture, result);
  for (size_t s = 0; s < shots.size(); ++s) {
    const int k = static_cast<int>(s) + 1;
    for (size_t i = 0; i < compounds.size(); ++i) Set(calc, ChargeField(k), static_cast<int>(i), shots[s].added[i]);
    Set(calc, DistillField::FinalVolume, k, shots[s].final);
    RunShot(calc, k, capture, result);
  }

  const int n = mixture.state.NumCmpds;
  const int shotsRun = static_cast<int>(shots.size()) + 1;
  CliReport& report = result.report;
  report.caption = calc.Caption();
  report.conditions = calc.ConditionLines();
  report.lines = calc.Lines();

  // The final pot of each shot, as the window's labels show it.
  std::vector<std::string> heading = {"Final Pot"};
  for (int i = 1; i <= n; ++i) heading.push_back(mixture.state.Cmpds[i].Name);
  heading.emplace_back("Total");
  report.grid.push_back(heading);
  for (int k = 0; k < shotsRun; ++k) {
    std::vector<std::string> row = {ShotName(k)};
    for (int i = 0; i < n; ++i) row.push_back(calc.Labels().finalPot[k][i]);
    row.push_back(calc.Inputs().finalVolume[k]);
    report.grid.push_back(std::move(row));
  }
  report.leftAlignedCols = 1;

  const DistillTable& run = calc.RunTable();
  TextSection sampled;
  sampled.lines = {"Sampled rows of the run:"};
  sampled.table = DistillRunHeadings(n);
  std::vector<std::vector<double>> numbers;
  for (int r = 1; r <= run.LastRow(); ++r) {
    std::vector<std::string> texts;
    std::vector<double> values;
    for (int c = DistillTable::kFirstCol; c <= run.LastCol(); ++c) {
      texts.push_back(RunCellText(run(r, c), c));
      values.push_back(run(r, c));
    }
    sampled.table.push_back(std::move(texts));
    numbers.push_back(std::move(values));
  }
  report.sections.push_back(std::move(sampled));
  report.numbers = JsonValue::NumberRows(numbers);
  // Only a run whose pot split has them, so that every other run prints as before.
  const std::vector<TwoLiquidSpan> spans = calc.TwoLiquidStretches();
  if (!spans.empty()) {
    JsonValue::Array items;
    for (const TwoLiquidSpan& span : spans)
      items.push_back(JsonValue::Object{{"from", span.from}, {"to", span.Ends() ? JsonValue(span.to) : JsonValue()}});
    report.extraJson.push_back({"liquidPhases", items});
  }

  if (!args.plot.path.empty()) {
    const auto plots = DistillPlots(calc.PlotInput());
    result.plotError = WritePlots(args.plot, std::vector<PlotData>(plots.begin(), plots.end()), 2);
  }
  return result;
}

}  // namespace morvath::cli
