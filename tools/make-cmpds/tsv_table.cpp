/*
 * Reads a tab-separated file into a header and rows of text, and gives callers the means to find a
 * column and to turn a field into a number. Each row is held to the header's width on reading, so
 * an index from Column is valid in every row. Fields stay text until ParseNumberField is called on
 * them.
 */
#include "tsv_table.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <stdexcept>

namespace morvath {

namespace {

// Empty fields are kept: "a", two tabs and "b" give three fields, and a tab at the end gives an
// empty last one.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

size_t TsvTable::Column(const std::string& name) const {
  for (size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return i;
  throw std::runtime_error("no column named " + name);
}

TsvTable ReadTsv(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  TsvTable table;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    // Counted before blank lines are skipped, so messages name the true line of the file.
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> fields = SplitTabs(line);
    // The first line that is not blank becomes the header. SplitTabs returns at least one field,
    // so this holds only once.
    if (table.header.empty()) {
      table.header = std::move(fields);
      continue;
    }
    if (fields.size() != table.header.size())
      throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": " + std::to_string(fields.size()) +
                               " fields, the header has " + std::to_string(table.header.size()));
    table.rows.push_back(std::move(fields));
  }
  // getline also stops on a read error, which must not pass for the end of the file.
  if (in.bad()) throw std::runtime_error("cannot read " + path);
  if (table.header.empty()) throw std::runtime_error(path + ": no header line");
  return table;
}

double ParseNumberField(const std::string& field, const std::string& where) {
  double value = 0;
  const char* first = field.data();
  const char* last = first + field.size();
  // from_chars does not accept a leading plus sign.
  if (first != last && *first == '+') ++first;
  auto res = std::from_chars(first, last, value, std::chars_format::general);
  // Stopping before the end refuses "1.5x"; the finite check is needed because from_chars accepts
  // "inf" and "nan".
  if (field.empty() || res.ec != std::errc() || res.ptr != last || !std::isfinite(value))
    throw std::runtime_error(where + ": \"" + field + "\" is not a number");
  return value;
}

}  // namespace morvath
