/*
 * Turns a finished report into terminal text or a single JSON document. The text path escapes its
 * strings with Printable and sets the grid and the sections apart with blank lines. The JSON path
 * passes the raw strings on, since Dump does its own quoting. Sections reach only the text,
 * numbers and extraJson only the JSON.
 */
#include "cli/cli_report.h"

#include <algorithm>

#include "cli/printable_text.h"

namespace morvath::cli {
namespace {

// Display width: one column per code point (the names and units are plain text).
size_t Width(const std::string& text) {
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so a two-byte "é" counts as one column.
  size_t n = 0;
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

void WriteLines(std::ostream& out, const std::vector<std::string>& lines) {
  for (const std::string& line : lines) out << Printable(line) << '\n';
}

}  // namespace

std::vector<std::vector<std::string>> GridRows(const GridModel& grid) {
  std::vector<std::vector<std::string>> rows;
  for (int r = 0; r < grid.Rows(); ++r) {
    std::vector<std::string> row;
    for (int c = 0; c < grid.Cols(); ++c) row.push_back(grid.Text(r, c));
    rows.push_back(std::move(row));
  }
  return rows;
}

void WriteTable(std::ostream& out, const std::vector<std::vector<std::string>>& table, int leftAlignedCols) {
  std::vector<std::vector<std::string>> rows = table;
  // Cells are escaped before they are measured, because escaping widens them: a tab becomes the
  // four characters \x09.
  for (auto& row : rows)
    for (std::string& cell : row) cell = Printable(cell);
  std::vector<size_t> widths;
  for (const auto& row : rows) {
    // Rows may differ in length; widths grows to the longest one, so widths[c] exists for each
    // cell below.
    if (widths.size() < row.size()) widths.resize(row.size(), 0);
    for (size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], Width(row[c]));
  }
  for (const auto& row : rows) {
    std::string line;
    for (size_t c = 0; c < row.size(); ++c) {
      if (c) line += "  ";
      const std::string pad(widths[c] - Width(row[c]), ' ');
      line += static_cast<int>(c) < leftAlignedCols ? row[c] + pad : pad + row[c];
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << line << '\n';
  }
}

void WriteText(std::ostream& out, const CliReport& report) {
  out << Printable(report.caption) << '\n';
  WriteLines(out, report.conditions);
  WriteLines(out, report.lines);
  if (!report.grid.empty()) {
    out << '\n';
    WriteTable(out, report.grid, report.leftAlignedCols);
  }
  for (const TextSection& section : report.sections) {
    out << '\n';
    WriteLines(out, section.lines);
    if (!section.table.empty()) WriteTable(out, section.table, section.leftAlignedCols);
  }
}

void WriteJson(std::ostream& out, const CliReport& report) {
  JsonValue::Object members{
      {"caption", report.caption},
      {"conditions", JsonValue::Strings(report.conditions)},
      {"lines", JsonValue::Strings(report.lines)},
      {"grid", JsonValue::StringRows(report.grid)},
      {"numbers", report.numbers},
      {"complete", report.complete},
  };
  // Appended as they come, after "complete"; a key used twice would appear twice in the output.
  members.insert(members.end(), report.extraJson.begin(), report.extraJson.end());
  const JsonValue doc(std::move(members));
  out << doc.Dump() << '\n';
}

}  // namespace morvath::cli
