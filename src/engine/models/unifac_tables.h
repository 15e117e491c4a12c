#pragma once
// The built-in UNIFAC VLE parameters (fifth revision, 1991): 108 subgroups in 50 main
// groups. The tables are generated at build time from data/unifac and are constant.
#include <array>
#include <optional>
#include <string_view>

namespace morvath {

constexpr int kNumUnifacSubgroups = 108;
constexpr int kNumUnifacMainGroups = 50;

struct UnifacSubgroup {
  std::string_view Name;
  int MainGroup = 0;  // 1..50
  double R = 0;       // group volume
  double Q = 0;       // group surface area
};

// Row m of the interaction table: the main group's name (cell 0) and a(m, n) in kelvin
// for n = 1..50 in Cells[n]; an empty optional marks a pair without a published value.
// Cells[0] is unused.
struct UnifacInteractionRow {
  std::string_view Name;
  std::array<std::optional<double>, kNumUnifacMainGroups + 1> Cells{};
};

// Entries 1..108 and 1..50 are used; entry 0 of each stays empty.
extern const std::array<UnifacSubgroup, kNumUnifacSubgroups + 1> UnifacSubgroups;
extern const std::array<UnifacInteractionRow, kNumUnifacMainGroups + 1> UnifacInteractions;

// The tables are compiled in and always complete, so there is nothing left to fill.
// Kept so that the set-up reads as "load the tables, then prepare".
inline void LoadUnifacTables() {}

}  // namespace morvath
