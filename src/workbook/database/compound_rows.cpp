#include "workbook/database/compound_rows.h"

#include <charconv>

namespace morvath {

namespace {

constexpr int kLastDataColumn = 8;

// Holds for columns 1 to 26: column 8 gives "H".
std::string ColumnLetter(int col) { return std::string(1, static_cast<char>('A' + col - 1)); }

bool HasMissingData(const CmpdRecord& rec) {
  // An empty cell was copied as 0, so 0 stands for missing. AntTmin and AntTmax are left out, so 0
  // is accepted for them.
  return rec.MolWt == 0 || rec.Density == 0 || rec.AntA == 0 || rec.AntB == 0 || rec.AntC == 0;
}

// Values no compound can have: a molar mass or density below 0, a range that ends
// before it starts.
std::optional<Refusal> ImpossibleData(const CmpdRecord& rec) {
  const auto impossible = [&](const char* columns) {
    return Refusal{"Impossible Molecular Data on " + rec.Name + " (" + columns + ")"};
  };
  // Written as "not above 0" so that a NaN, which fails every comparison, is refused too.
  if (!(rec.MolWt > 0)) return impossible("column B");
  if (!(rec.Density > 0)) return impossible("column C");
  // Equal limits pass, as do two blank ones, both 0. A lower limit of 20 with a blank upper one is
  // refused, since 20 > 0.
  if (rec.AntTmin > rec.AntTmax) return impossible("columns G and H");
  return std::nullopt;
}

}  // namespace

std::string NameCellText(const CellValue& cell) {
  switch (cell.kind()) {
    case CellValue::Kind::Text:
    case CellValue::Kind::ShownNumber: return cell.text();
    case CellValue::Kind::Number: {
      char buf[32];
      auto res = std::to_chars(buf, buf + sizeof buf, cell.number());
      // to_chars writes no terminating zero, so the end comes from res.ptr. Its shortest form of a
      // double fits well within 32 characters.
      return std::string(buf, res.ptr);
    }
    case CellValue::Kind::Empty: break;
  }
  return {};
}

std::vector<std::string> CompoundNames(const CellTable& cmpdSheet) {
  std::vector<std::string> names;
  for (int r = kFirstCompoundRow; r <= cmpdSheet.rows(); ++r) names.push_back(NameCellText(cmpdSheet(r, 1)));
  return names;
}

int FindCompoundRow(const CellTable& cmpdSheet, std::string_view name) {
  int found = 0;
  for (int r = kFirstCompoundRow; r <= cmpdSheet.rows(); ++r)
    if (NameCellText(cmpdSheet(r, 1)) == name) found = r;
  return found;
}

CompoundRowCopy CopyCompoundRow(const CellTable& cmpdSheet, int row) {
  CompoundRowCopy copy;
  CmpdRecord& rec = copy.record;
  rec.Name = NameCellText(cmpdSheet(row, 1));
  // The order must follow columns 2..8, since column col lands in fields[col - 2]: column 5 fills
  // AntB.
  double* fields[] = {&rec.MolWt, &rec.Density, &rec.AntA, &rec.AntB, &rec.AntC, &rec.AntTmin, &rec.AntTmax};
  for (int col = 2; col <= kLastDataColumn; ++col) {
    std::optional<double> v = CellAsDouble(cmpdSheet(row, col));
    if (!v && copy.nonNumericColumn == 0) copy.nonNumericColumn = col;
    *fields[col - 2] = v.value_or(0.0);
  }
  return copy;
}

std::optional<Refusal> CompoundUsabilityMessage(const CompoundRowCopy& copy) {
  const CmpdRecord& rec = copy.record;
  if (copy.nonNumericColumn != 0)
    return Refusal{"Non-numeric Molecular Data on " + rec.Name + " (column " + ColumnLetter(copy.nonNumericColumn) +
                   ")"};
  if (HasMissingData(rec)) return Refusal{"Missing Molecular Data on " + rec.Name};
  return ImpossibleData(rec);
}

std::optional<Refusal> FirstImpossibleCompound(const CellTable& cmpdSheet) {
  for (int r = kFirstCompoundRow; r <= cmpdSheet.rows(); ++r) {
    const CompoundRowCopy copy = CopyCompoundRow(cmpdSheet, r);
    // Text was copied as 0, so without this skip a text in column B would be reported as an
    // impossible value.
    if (copy.nonNumericColumn != 0 || HasMissingData(copy.record)) continue;
    if (std::optional<Refusal> refusal = ImpossibleData(copy.record)) return refusal;
  }
  return std::nullopt;
}

std::optional<Refusal> BuildSelectedCompounds(const CellTable& cmpdSheet,
                                              const std::array<std::string, kMaxCmpds>& shownNames, int numCmpds,
                                              CmpdList& cmpds) {
  if (numCmpds < 0) numCmpds = 0;
  if (numCmpds > kMaxCmpds) numCmpds = kMaxCmpds;
  std::array<CompoundRowCopy, kMaxCmpds + 1> copies{};
  std::array<bool, kMaxCmpds + 1> found{};
  for (int i = 1; i <= numCmpds; ++i)
    if (const int row = FindCompoundRow(cmpdSheet, shownNames[i - 1]); row != 0) {
      copies[i] = CopyCompoundRow(cmpdSheet, row);
      found[i] = true;
    }
  for (int i = 0; i <= kMaxCmpds; ++i) cmpds[i] = copies[i].record;
  for (int i = 1; i <= numCmpds; ++i) {
    if (!found[i]) return Refusal{"No compound named \"" + shownNames[i - 1] + "\" in the database"};
    if (std::optional<Refusal> refusal = CompoundUsabilityMessage(copies[i])) return refusal;
  }
  return std::nullopt;
}

}  // namespace morvath
