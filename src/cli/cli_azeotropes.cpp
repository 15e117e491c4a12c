// azeotropes: every azeotrope of 2-6 compounds at a pressure, and the pure compounds,
// each with its kind as a singular point of the residue curve field; ternary-map: the
// residue curve map of three.
#include "calculators/azeotrope_list.h"
#include "calculators/number_text.h"
#include "calculators/ternary_map.h"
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

JsonValue::Object SingularJson(const MixtureState& s, const AzeotropeSet& set) {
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
  JsonValue::Object members{{"pureCompounds", pure}, {"azeotropes", azeotropes}};
  if (s.NumCmpds == 3) members.emplace_back("zharovSerafimov", ZharovSerafimovSum(set));
  return members;
}

JsonValue Triple(const std::array<double, 3>& x) { return JsonValue::Array{x[0], x[1], x[2]}; }

// Each curve a list of [x1, x2, x3, T] in order of rising temperature.
JsonValue CurvesJson(const std::vector<ResidueCurve>& curves) {
  JsonValue::Array items;
  for (const ResidueCurve& c : curves) {
    JsonValue::Array points;
    for (const MapPoint& p : c.points) points.push_back(JsonValue::Array{p.x[0], p.x[1], p.x[2], p.temperature});
    items.emplace_back(std::move(points));
  }
  return items;
}

// The compounds, the pressure and the prepared model of a command of names.
double Prepare(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& names,
               PreparedMixture& mixture) {
  RequireValid(FieldKind::Pressure, pressure);
  CliDatabase& db = ctx.Database();
  db.RequireKnown(names);
  PrepareMixture(db, names, ctx.Options().model, Calculation::BoilPt, mixture);
  return TextValue(pressure);
}

void FillFromListing(const AzeotropeListing& listing, CliReport& report) {
  report.caption = listing.caption;
  report.conditions = {listing.condition};
  report.lines = listing.lines;
  report.grid = listing.table;
  report.leftAlignedCols = 4;
  report.complete = listing.complete;
}

}  // namespace

CommandResult RunAzeotropes(CliContext& ctx, const std::string& pressure, const std::vector<std::string>& names) {
  if (names.size() < 2 || names.size() > static_cast<size_t>(kMaxCmpds))
    throw CliError(kExitUsage, "Give 2 to " + std::to_string(kMaxCmpds) + " compounds");
  if (!ctx.Options().capture.empty()) throw CliError(kExitUsage, "azeotropes writes no capture: leave out --capture");
  PreparedMixture mixture;
  const double p = Prepare(ctx, pressure, names, mixture);
  const MixtureState& s = mixture.state;
  const AzeotropeSet set = FindEveryAzeotrope(s, p);
  if (!set.refusal.empty()) throw CliError(kExitRefused, set.refusal);
  CommandResult result;
  FillFromListing(ListAzeotropes(s, p, set), result.report);
  result.report.numbers = JsonValue::Object{{"SysPress", p}, {"bubblePoints", set.bubblePoints}};
  result.report.extraJson = SingularJson(s, set);
  return result;
}

CommandResult RunTernaryMap(CliContext& ctx, const TernaryMapArgs& args) {
  if (args.names.size() != 3) throw CliError(kExitUsage, "Give exactly three compounds");
  if (!args.plot.path.empty()) CheckPlotRequest(args.plot);
  PreparedMixture mixture;
  const double p = Prepare(ctx, args.pressure, args.names, mixture);
  const MixtureState& s = mixture.state;
  TernaryMap map = ComputeTernaryMap(s, p, args.curves);
  if (!map.singular.refusal.empty()) throw CliError(kExitRefused, map.singular.refusal);
  if (args.isotherms) AddIsotherms(s, p, map);
  CommandResult result;
  CliReport& report = result.report;
  const AzeotropeListing listing = ListTernaryMap(s, p, map);
  FillFromListing(listing, report);
  if (CaptureTarget* capture = ctx.Capture()) result.capture = CaptureTernaryMap(*capture, listing, map);
  report.numbers = JsonValue::Object{{"SysPress", p}, {"bubblePoints", map.bubblePoints}};
  report.extraJson = SingularJson(s, map.singular);
  JsonValue::Array ties;
  for (const TieLine& t : map.tieLines)
    ties.push_back(
        JsonValue::Object{{"liquid1", Triple(t.a)}, {"liquid2", Triple(t.b)}, {"temperature", t.temperature}});
  report.extraJson.emplace_back("residueCurves", CurvesJson(map.curves));
  report.extraJson.emplace_back("boundaries", CurvesJson(map.boundaries));
  report.extraJson.emplace_back("tieLines", ties);
  if (args.isotherms) {
    JsonValue::Array isotherms;
    for (const Isotherm& iso : map.isotherms) {
      JsonValue::Array points;
      for (const std::array<double, 3>& x : iso.points) points.push_back(Triple(x));
      isotherms.push_back(JsonValue::Object{{"temperature", iso.temperature}, {"points", points}});
    }
    report.extraJson.emplace_back("isotherms", isotherms);
  }
  if (!args.plot.path.empty())
    result.plotError = WritePlots(args.plot, {TernaryMapPlot(s, p, map, args.plotBasis == "volume")});
  return result;
}

}  // namespace morvath::cli
