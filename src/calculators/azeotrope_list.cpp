#include "calculators/azeotrope_list.h"

#include <algorithm>
#include <cstdio>

#include "calculators/number_text.h"
#include "calculators/warnings.h"
#include "engine/mixture_pipeline.h"
#include "engine/units.h"

namespace morvath {
namespace {

std::string Fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace

std::string CompoundsOf(const MixtureState& s, const SingularPoint& p) {
  std::string names;
  for (int i = 1; i <= s.NumCmpds; ++i)
    if ((p.members >> (i - 1)) & 1u) names += (names.empty() ? "" : "/") + s.Cmpds[i].Name;
  return names;
}

const char* LiquidText(const SingularPoint& p) { return p.heterogeneous ? "heterogeneous" : "homogeneous"; }

std::string SingularPointLine(const MixtureState& s, const SingularPoint& p) {
  const std::string kind = SingularKindText(p.kind);
  if (p.count == 1) return CompoundsOf(s, p) + " boils at " + Fixed(p.temperature, 2) + " C: " + kind;
  std::string line = "Azeotrope at " + Fixed(p.temperature, 2) + " C of ";
  bool first = true;
  for (int i = 1; i <= s.NumCmpds; ++i) {
    if (!((p.members >> (i - 1)) & 1u)) continue;
    line += (first ? "" : ", ") + s.Cmpds[i].Name + " " + Fixed(p.x[i], 4);
    first = false;
  }
  return line + " (mol): " + kind + ", " + LiquidText(p);
}

AzeotropeListing ListAzeotropes(const MixtureState& s, double pressure, const AzeotropeSet& set) {
  AzeotropeListing listing;
  listing.caption = "Azeotropes (" + s.ThermoModel + ")";
  listing.condition = "System Pressure = " + FormatNumber(pressure, "###0.#") + " mm Hg";
  // As every calculator: the model's missing parameters, then each compound outside its
  // Antoine range at a point's temperature (once).
  listing.lines = ModelWarningLines(s);
  for (const auto* points : {&set.pure, &set.azeotropes})
    for (const SingularPoint& p : *points)
      for (int i = 1; i <= s.NumCmpds; ++i) {
        const int side = (p.members >> (i - 1)) & 1u ? CheckAntoineRange(s, i, p.temperature + kKelvinOffset) : 0;
        if (side == 0) continue;
        const std::string line = AntoineRangeLine(s.Cmpds[i], side > 0);
        if (std::find(listing.lines.begin(), listing.lines.end(), line) == listing.lines.end())
          listing.lines.push_back(line);
      }
  for (const SingularPoint& p : set.pure) listing.lines.push_back(SingularPointLine(s, p));
  for (const SingularPoint& p : set.azeotropes) listing.lines.push_back(SingularPointLine(s, p));
  if (set.azeotropes.empty()) listing.lines.push_back("No azeotropes");
  // The topological rule every ternary map obeys: a check of the kinds found.
  if (s.NumCmpds == 3)
    listing.lines.push_back("Zharov-Serafimov rule: 2 (N3 - S3) + N2 - S2 + N1 = " +
                            std::to_string(ZharovSerafimovSum(set)));
  for (const std::string& f : set.failures) listing.lines.push_back(f);
  listing.complete = set.failures.empty();
  if (listing.complete) listing.lines.push_back("OK");

  std::vector<std::string> heading = {"Compounds", "Temp", "Kind", "Liquid"};
  for (int i = 1; i <= s.NumCmpds; ++i) heading.push_back("LMF(" + std::to_string(i) + ")");
  for (int i = 1; i <= s.NumCmpds; ++i) heading.push_back("LVF(" + std::to_string(i) + ")");
  listing.table.push_back(heading);
  for (const auto* points : {&set.pure, &set.azeotropes})
    for (const SingularPoint& p : *points) {
      std::vector<std::string> row = {CompoundsOf(s, p), Fixed(p.temperature, 2), SingularKindText(p.kind),
                                      p.count == 1 ? "pure" : LiquidText(p)};
      for (int i = 1; i <= s.NumCmpds; ++i) row.push_back(Fixed(p.x[i], 4));
      for (int i = 1; i <= s.NumCmpds; ++i) row.push_back(Fixed(p.xVolume[i], 4));
      listing.table.push_back(row);
    }
  return listing;
}

}  // namespace morvath
