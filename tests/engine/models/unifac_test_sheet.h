#pragma once
// Builds "UNIFAC" worksheets for the tests: row 1 subgroup numbers, row 2 subgroup
// names, compounds from row 3 with the count of subgroup k in column k + 1.
#include <string>
#include <utility>
#include <vector>

#include "engine/cell_table.h"
#include "engine/cmpd_record.h"
#include "engine/models/unifac_tables.h"

namespace morvath::test {

struct SheetCompound {
  std::string name;
  std::vector<std::pair<int, double>> counts;  // (subgroup k, count)
};

inline CellTable MakeUnifacSheet(const std::vector<SheetCompound>& compounds, int cols = kNumUnifacSubgroups + 1) {
  CellTable sheet(2 + static_cast<int>(compounds.size()), cols);
  sheet.at(1, 1) = CellValue::Text("No.");
  sheet.at(2, 1) = CellValue::Text("Name");
  for (int c = 2; c <= cols && c <= kNumUnifacSubgroups + 1; ++c) {
    sheet.at(1, c) = CellValue::Number(c - 1);
    sheet.at(2, c) = CellValue::Text(std::string(UnifacSubgroups[c - 1].Name));
  }
  int r = 3;
  for (const SheetCompound& cmpd : compounds) {
    sheet.at(r, 1) = CellValue::Text(cmpd.name);
    for (auto [k, count] : cmpd.counts) sheet.at(r, k + 1) = CellValue::Number(count);
    ++r;
  }
  return sheet;
}

inline CmpdList Select(const std::vector<std::string>& names) {
  CmpdList cmpds{};
  for (size_t i = 0; i < names.size(); ++i) cmpds[i + 1].Name = names[i];
  return cmpds;
}

// Common compounds, as the bundled database writes them.
inline const SheetCompound kWater{"Water", {{17, 1}}};
inline const SheetCompound kEthanol{"Ethanol", {{1, 1}, {2, 1}, {15, 1}}};
inline const SheetCompound kAcetone{"Acetone", {{1, 1}, {19, 1}}};
inline const SheetCompound kPentane{"n-Pentane", {{1, 2}, {2, 3}}};
inline const SheetCompound kMethylFormate{"Methyl formate", {{1, 1}, {24, 1}}};
inline const SheetCompound kPerfluoropropane{"Perfluoropropane", {{74, 2}, {75, 1}}};

}  // namespace morvath::test
