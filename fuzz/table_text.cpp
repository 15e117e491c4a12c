/*
 * Turns any text into a TableInput and rejects none: missing parts become empty strings or tables,
 * and surplus rows, columns and compounds are dropped. The text is cut by form feeds, then
 * newlines, then tabs, all as views into the caller's buffer. Strings and cells are built from
 * those views only at the end, so the buffer must stay alive during the call but not after it.
 */
#include "table_text.h"

#include <algorithm>
#include <cstdlib>

namespace morvath::fuzz {
namespace {

// Gives one part more than there are separators, so never an empty list: "" gives one empty part.
// DecodeTableInput relies on this when it takes control[0].
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

CellValue DecodeCell(std::string_view cell) {
  if (cell.empty()) return {};
  if (cell.front() == '\'') return CellValue::Text(std::string(cell.substr(1)));
  const std::string s(cell);
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // The end is compared with the string's size, so "12 " or a number followed by a zero byte is
  // text, while " 12" is a number.
  if (end == s.c_str() + s.size()) return CellValue::Number(v);
  return CellValue::Text(s);
}

CellTable DecodeTable(std::string_view section) {
  std::vector<std::string_view> lines = Split(section, '\n');
  if (lines.size() == 1 && lines[0].empty()) return {};
  if (lines.size() > kMaxTableRows) lines.resize(kMaxTableRows);
  std::vector<std::vector<std::string_view>> rows;
  size_t cols = 0;
  for (std::string_view line : lines) {
    rows.push_back(Split(line, '\t'));
    if (rows.back().size() > kMaxTableCols) rows.back().resize(kMaxTableCols);
    cols = std::max(cols, rows.back().size());
  }
  CellTable table(static_cast<int>(rows.size()), static_cast<int>(cols));
  for (size_t r = 0; r < rows.size(); ++r)
    for (size_t c = 0; c < rows[r].size(); ++c)
      table.at(static_cast<int>(r) + 1, static_cast<int>(c) + 1) = DecodeCell(rows[r][c]);
  return table;
}

std::string Field(const std::vector<std::string_view>& cells, size_t i) {
  return i < cells.size() ? std::string(cells[i]) : std::string();
}

}  // namespace

TableInput DecodeTableInput(std::string_view text) {
  const std::vector<std::string_view> sections = Split(text, '\f');
  const auto section = [&](size_t i) { return i < sections.size() ? sections[i] : std::string_view(); };

  TableInput input;
  const std::vector<std::string_view> control = Split(section(0), '\n');
  const std::vector<std::string_view> first = Split(control[0], '\t');
  input.model = Field(first, 0);
  input.temperatureText = Field(first, 1);
  input.pressureText = Field(first, 2);
  input.passBoundText = Field(first, 3);
  // An empty line still adds a compound, with both texts empty.
  for (size_t line = 1; line < control.size() && input.compounds.size() < static_cast<size_t>(kMaxCmpds); ++line) {
    const std::vector<std::string_view> cells = Split(control[line], '\t');
    input.compounds.push_back({Field(cells, 0), Field(cells, 1)});
  }
  input.cmpdSheet = DecodeTable(section(1));
  input.unifacSheet = DecodeTable(section(2));
  input.nrtlSheet = DecodeTable(section(3));
  return input;
}

}  // namespace morvath::fuzz
