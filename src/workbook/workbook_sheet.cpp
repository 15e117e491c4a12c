#include <cmath>

#include "workbook/workbook.h"
#include "workbook/workbook_utf.h"

namespace morvath {
namespace {

std::string CellName(int row, int col) { return "(" + std::to_string(row) + ", " + std::to_string(col) + ")"; }

void CheckCell(const std::string& sheet, int row, int col) {
  if (row < 1 || row > kMaxRows || col < 1 || col > kMaxCols)
    throw WorkbookError("Worksheet \"" + sheet + "\": cell " + CellName(row, col) + " is outside rows 1 to " +
                        std::to_string(kMaxRows) + " and columns 1 to " + std::to_string(kMaxCols));
}

void CheckRect(const std::string& sheet, int top, int left, int bottom, int right) {
  CheckCell(sheet, top, left);
  CheckCell(sheet, bottom, right);
  if (bottom < top || right < left)
    throw WorkbookError("Worksheet \"" + sheet + "\": range " + CellName(top, left) + " to " + CellName(bottom, right) +
                        " has its last cell before its first");
}

void CheckValue(const std::string& sheet, int row, int col, const CellValue& value) {
  if (value.isNumber() && !std::isfinite(value.number()))
    throw WorkbookError("Worksheet \"" + sheet + "\": cell " + CellName(row, col) +
                        " cannot hold a number that is not finite");
  if (value.isText()) {
    const auto wide = Utf8ToUtf16(value.text());
    if (!wide)
      throw WorkbookError("Worksheet \"" + sheet + "\": the text for cell " + CellName(row, col) +
                          " is not valid UTF-8");
    if (wide->size() > static_cast<size_t>(kMaxTextLength))
      throw WorkbookError("Worksheet \"" + sheet + "\": the text for cell " + CellName(row, col) + " is longer than " +
                          std::to_string(kMaxTextLength) + " characters");
  }
}

}  // namespace

CellValue Worksheet::Cell(int row, int col) const {
  CheckCell(name_, row, col);
  const auto it = cells_.find({row, col});
  return it == cells_.end() ? CellValue() : it->second;
}

void Worksheet::SetCell(int row, int col, CellValue value) {
  CheckCell(name_, row, col);
  CheckValue(name_, row, col, value);
  ++changes_;
  if (value.isEmpty() || (value.isText() && value.text().empty())) {
    EraseCell(row, col);
    return;
  }
  const auto key = std::make_pair(row, col);
  const auto it = cells_.find(key);
  if (it != cells_.end()) {
    it->second = std::move(value);
    return;
  }
  const auto [col_it, inserted] = by_col_.insert({col, row});
  try {
    cells_.emplace(key, std::move(value));
  } catch (...) {
    if (inserted) by_col_.erase(col_it);
    throw;
  }
}

void Worksheet::EraseCell(int row, int col) {
  ++changes_;
  cells_.erase({row, col});
  by_col_.erase({col, row});
}

bool Worksheet::AnyInRow(int row, int left, int right) const {
  if (row < 1 || row > kMaxRows) return false;
  const auto it = cells_.lower_bound({row, left});
  return it != cells_.end() && it->first.first == row && it->first.second <= right;
}

bool Worksheet::AnyInCol(int col, int top, int bottom) const {
  if (col < 1 || col > kMaxCols) return false;
  const auto it = by_col_.lower_bound({col, top});
  return it != by_col_.end() && it->first == col && it->second <= bottom;
}

CellRegion Worksheet::CurrentRegion(int row, int col) const {
  CheckCell(name_, row, col);
  int top = row, left = col, bottom = row, right = col;
  // Each side is tested over the rectangle's extent widened by one, which takes in
  // the diagonal neighbours of the corners.
  for (bool grew = true; grew;) {
    grew = false;
    const int l = std::max(left - 1, 1), r = std::min(right + 1, kMaxCols);
    const int t = std::max(top - 1, 1), b = std::min(bottom + 1, kMaxRows);
    if (top > 1 && AnyInRow(top - 1, l, r)) {
      --top;
      grew = true;
    }
    if (bottom < kMaxRows && AnyInRow(bottom + 1, l, r)) {
      ++bottom;
      grew = true;
    }
    if (left > 1 && AnyInCol(left - 1, t, b)) {
      --left;
      grew = true;
    }
    if (right < kMaxCols && AnyInCol(right + 1, t, b)) {
      ++right;
      grew = true;
    }
  }
  return CellRegion{top, left, bottom - top + 1, right - left + 1};
}

void Worksheet::Delete(const CellRegion& region) {
  CheckRect(name_, region.top, region.left, region.bottom(), region.right());
  ++changes_;
  for (auto it = cells_.lower_bound({region.top, region.left}); it != cells_.end();) {
    const auto [r, c] = it->first;
    if (r > region.bottom()) break;
    if (c < region.left) {
      it = cells_.lower_bound({r, region.left});
    } else if (c > region.right()) {
      it = cells_.lower_bound({r + 1, region.left});
    } else {
      by_col_.erase({c, r});
      it = cells_.erase(it);
    }
  }
}

CellTable Worksheet::Range(int top, int left, int bottom, int right) const {
  CheckRect(name_, top, left, bottom, right);
  CellTable table(bottom - top + 1, right - left + 1);
  for (auto it = cells_.lower_bound({top, left}); it != cells_.end();) {
    const auto [r, c] = it->first;
    if (r > bottom) break;
    if (c < left) {
      it = cells_.lower_bound({r, left});
    } else if (c > right) {
      it = cells_.lower_bound({r + 1, left});
    } else {
      table.at(r - top + 1, c - left + 1) = it->second;
      ++it;
    }
  }
  return table;
}

void Worksheet::SetRange(int top, int left, const std::vector<std::vector<double>>& values) {
  if (values.empty() || values.front().empty())
    throw WorkbookError("Worksheet \"" + name_ + "\": no values to write at " + CellName(top, left));
  const size_t cols = values.front().size();
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i].size() != cols)
      throw WorkbookError("Worksheet \"" + name_ + "\": row " + std::to_string(i + 1) + " of the values to write has " +
                          std::to_string(values[i].size()) + " values, the first has " + std::to_string(cols));
  if (values.size() > static_cast<size_t>(kMaxRows) || cols > static_cast<size_t>(kMaxCols))
    throw WorkbookError("Worksheet \"" + name_ + "\": the values to write do not fit the worksheet");
  const int bottom = top + static_cast<int>(values.size()) - 1;
  const int right = left + static_cast<int>(cols) - 1;
  CheckRect(name_, top, left, bottom, right);
  for (size_t i = 0; i < values.size(); ++i)
    for (size_t j = 0; j < cols; ++j)
      if (!std::isfinite(values[i][j]))
        CheckValue(name_, top + static_cast<int>(i), left + static_cast<int>(j), CellValue::Number(values[i][j]));
  // Undo on a failed allocation, so that the sheet is left as it was.
  std::vector<std::pair<std::pair<int, int>, CellValue>> replaced;
  replaced.reserve(values.size() * cols);
  try {
    for (size_t i = 0; i < values.size(); ++i)
      for (size_t j = 0; j < cols; ++j) {
        const int r = top + static_cast<int>(i), c = left + static_cast<int>(j);
        const auto it = cells_.find({r, c});
        CellValue before = it == cells_.end() ? CellValue() : it->second;
        replaced.emplace_back(std::make_pair(r, c), std::move(before));
        SetCell(r, c, CellValue::Number(values[i][j]));
      }
  } catch (...) {
    for (auto& [key, before] : replaced) {
      EraseCell(key.first, key.second);
      if (!before.isEmpty()) {
        by_col_.insert({key.second, key.first});
        cells_.emplace(key, std::move(before));
      }
    }
    throw;
  }
}

int Worksheet::LastRow() const { return cells_.empty() ? 0 : cells_.rbegin()->first.first; }
int Worksheet::LastCol() const { return by_col_.empty() ? 0 : by_col_.rbegin()->first; }

}  // namespace morvath
