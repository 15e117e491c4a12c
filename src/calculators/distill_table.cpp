/*
 * Stores distillation rows in one flat block of numbers and supplies the headings for their
 * columns. The width of a row follows from the compound count, so Reset must fix that count before
 * rows are added or copied. Cell access and row copies go through the same bounds check, which
 * throws instead of reading outside the block.
 */
#include "calculators/distill_table.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "calculators/number_text.h"

namespace morvath {

std::vector<std::vector<std::string>> DistillRunHeadings(int numCmpds) {
  std::vector<std::string> quantity = {"Pressure", "Temperature", "Total", "Total"};
  std::vector<std::string> unit = {"(mm Hg)", "(C)", "Dist Vol", "Pot Vol"};
  // The groups follow the column order of FracGroup; changing one without the other would put
  // headings over the wrong numbers.
  for (const char* group : {"Pot", "Dif Dist", "Cum Dist"})
    for (int j = 1; j <= numCmpds; ++j) {
      quantity.emplace_back(group);
      unit.push_back("VF(" + SignedNumber(j) + ")");
    }
  return {quantity, unit};
}

void DistillTable::Reset(int firstRow, int rowCount, int numCmpds) {
  if (rowCount < 0 || numCmpds < 0) throw std::invalid_argument("a distillation table needs a non-negative size");
  firstRow_ = firstRow;
  rowCount_ = rowCount;
  numCmpds_ = numCmpds;
  // ColCount() depends on numCmpds_, which must therefore be set first: 3 compounds give 13
  // columns.
  cells_.assign(static_cast<std::size_t>(rowCount) * ColCount(), 0.0);
}

void DistillTable::AddRows(int rowCount) {
  if (rowCount < 0) throw std::invalid_argument("a distillation table cannot lose rows by adding");
  rowCount_ += rowCount;
  // Growing at the end leaves earlier cells in place, because rows are stored one after another.
  cells_.resize(static_cast<std::size_t>(rowCount_) * ColCount(), 0.0);
}

void DistillTable::CopyRow(const DistillTable& source, int from, int to) {
  if (source.numCmpds_ != numCmpds_) throw std::invalid_argument("distillation tables of different compounds");
  // Both positions are checked before anything is copied, so a bad row number leaves this table
  // unchanged.
  const std::size_t src = source.Index(from, kFirstCol);
  const std::size_t dst = Index(to, kFirstCol);
  std::copy_n(source.cells_.begin() + static_cast<std::ptrdiff_t>(src), ColCount(),
              cells_.begin() + static_cast<std::ptrdiff_t>(dst));
}

void DistillTable::OutsideTable(int row, int col) {
  throw std::out_of_range("distillation table cell (" + std::to_string(row) + ", " + std::to_string(col) +
                          ") is outside the table");
}

}  // namespace morvath
