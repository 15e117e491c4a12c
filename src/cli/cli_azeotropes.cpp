// azeotropes: every azeotrope of 2-6 compounds at a pressure, and the pure compounds,
// each with its kind as a singular point of the residue curve field.
#include "calculators/azeotrope_list.h"
#include "calculators/number_text.h"
#include "cli/cli_commands.h"
#include "cli/cli_error.h"
#include "cli/cli_mixture.h"
#include "engine/equilibrium/azeotrope_set.h"

namespace morvath::cli {
namespace {

// The fractions of the compounds the point holds, in the order given.
JsonValue Fractions(const MixtureState& s, const SingularPoint& p, const CmpdArray& values) {
  JsonValue::Array a;
  for (int i = 1; i <= s.NumCmpds; ++i)
    if ((p.members >> (i - 1)) & 1u) a.emplace_back(values[i]);
  return a;
}

JsonValue Names(const MixtureState& s, const SingularPoint& p) {
  JsonValue::Array a;
  for (int i = 1; i <= s.NumCmpds; ++i)
    if ((p.members >> (i - 1)) & 1u) a.emplace_back(s.Cmpds[i].Name);
  return a;
}

}  // namespace

CommandResult RunAzeotropes(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& names) {
  if (names.size() < 2 || names.size() > static_cast<size_t>(kMaxCmpds))
    throw CliError(kExitUsage, "Give 2 to " + std::to_string(kMaxCmpds) + " compounds");
  if (!ctx.Options().capture.empty()) throw CliError(kExitUsage, "azeotropes writes no capture: leave out --capture");
  RequireValid(FieldKind::Pressure, pressure);
  CliDatabase& db = ctx.Database();
  db.RequireKnown(names);
  PreparedMixture mixture;
  PrepareMixture(db, names, ctx.Options().model, Calculation::BoilPt, mixture);
  const MixtureState& s = mixture.state;
  const double p = TextValue(pressure);
  const AzeotropeSet set = FindEveryAzeotrope(s, p);
  if (!set.refusal.empty()) throw CliError(kExitRefused, set.refusal);
  const AzeotropeListing listing = ListAzeotropes(s, p, set);

  CommandResult result;
  CliReport& report = result.report;
  report.caption = listing.caption;
  report.conditions = {listing.condition};
  report.lines = listing.lines;
  report.grid = listing.table;
  report.leftAlignedCols = 4;
  report.complete = listing.complete;
  report.numbers = JsonValue::Object{{"SysPress", p}, {"bubblePoints", set.bubblePoints}};
  JsonValue::Array pure, azeotropes;
  for (const SingularPoint& point : set.pure)
    pure.push_back(JsonValue::Object{{"compound", CompoundsOf(s, point)},
                                     {"temperature", point.temperature},
                                     {"kind", SingularKindText(point.kind)}});
  for (const SingularPoint& point : set.azeotropes)
    azeotropes.push_back(JsonValue::Object{{"compounds", Names(s, point)},
                                           {"xMole", Fractions(s, point, point.x)},
                                           {"xVolume", Fractions(s, point, point.xVolume)},
                                           {"temperature", point.temperature},
                                           {"kind", SingularKindText(point.kind)},
                                           {"liquid", LiquidText(point)}});
  report.extraJson = {{"pureCompounds", pure}, {"azeotropes", azeotropes}};
  if (s.NumCmpds == 3) report.extraJson.emplace_back("zharovSerafimov", ZharovSerafimovSum(set));
  return result;
}

}  // namespace morvath::cli
