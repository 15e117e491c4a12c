// Turns the tab-separated UNIFAC parameter files into a C++ source with the
// compiled-in tables. Numbers are copied as written, so the compiler's reading of each
// literal is the value. Any malformed input stops the build with a message.
//
// Usage: gen_unifac_tables subgroups.tsv main-groups.tsv interactions.tsv out.cpp
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int kSubgroups = 108;
constexpr int kMainGroups = 50;
constexpr const char* kMissing = "n.a.";

using Row = std::vector<std::string>;

struct Table {
  std::string path;
  Row header;
  std::vector<Row> rows;
};

[[noreturn]] void Fail(const std::string& path, int line, const std::string& what) {
  std::ostringstream os;
  os << path;
  if (line > 0) os << ":" << line;
  os << ": " << what;
  throw std::runtime_error(os.str());
}

Row SplitTabs(const std::string& line) {
  Row fields;
  size_t start = 0;
  for (;;) {
    size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
    if (tab == std::string::npos) break;
    start = tab + 1;
  }
  return fields;
}

Table ReadTsv(const std::string& path, size_t fieldsPerRow) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Fail(path, 0, "cannot be opened");
  Table t{path, {}, {}};
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    Row fields = SplitTabs(line);
    if (fields.size() != fieldsPerRow)
      Fail(path, lineNo,
           "expected " + std::to_string(fieldsPerRow) + " fields, found " + std::to_string(fields.size()));
    if (lineNo == 1)
      t.header = std::move(fields);
    else
      t.rows.push_back(std::move(fields));
  }
  if (t.header.empty()) Fail(path, 0, "is empty");
  return t;
}

// A plain decimal number: optional sign, digits with at most one point, optional exponent.
bool IsDecimal(const std::string& s) {
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  size_t digits = 0;
  bool point = false;
  for (; i < s.size(); ++i) {
    if (s[i] >= '0' && s[i] <= '9')
      ++digits;
    else if (s[i] == '.' && !point)
      point = true;
    else
      break;
  }
  if (digits == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    size_t expDigits = 0;
    for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) ++expDigits;
    if (expDigits == 0) return false;
  }
  return i == s.size();
}

std::string DoubleLiteral(const Table& t, int line, const std::string& s) {
  if (!IsDecimal(s)) Fail(t.path, line, "'" + s + "' is not a number");
  if (s.find_first_of(".eE") == std::string::npos) return s + ".0";
  return s;
}

int Integer(const Table& t, int line, const std::string& s, int lo, int hi) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end != '\0' || v < lo || v > hi)
    Fail(t.path, line, "'" + s + "' is not a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
  return static_cast<int>(v);
}

std::string CxxString(const Table& t, int line, const std::string& s) {
  if (s.empty()) Fail(t.path, line, "empty name");
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) < 0x20) Fail(t.path, line, "control character in name");
    out += c;
  }
  return out + "\"";
}

// Every data row i (from 1) must carry the number i in its first field.
void CheckNumbering(const Table& t, int expectedRows) {
  if (static_cast<int>(t.rows.size()) != expectedRows)
    Fail(t.path, 0, "expected " + std::to_string(expectedRows) + " rows, found " + std::to_string(t.rows.size()));
  for (int i = 0; i < expectedRows; ++i)
    if (Integer(t, i + 2, t.rows[i][0], 1, expectedRows) != i + 1)
      Fail(t.path, i + 2, "rows must be numbered 1, 2, ... in order");
}

std::string Generate(const Table& subgroups, const Table& mainGroups, const Table& interactions) {
  CheckNumbering(subgroups, kSubgroups);
  CheckNumbering(mainGroups, kMainGroups);
  CheckNumbering(interactions, kMainGroups);
  for (int n = 1; n <= kMainGroups; ++n)
    if (interactions.header[n] != std::to_string(n)) Fail(interactions.path, 1, "columns must be headed 1 to 50");

  std::ostringstream os;
  os << "// Generated from data/unifac by gen_unifac_tables. Do not edit.\n"
     << "#include \"engine/models/unifac_tables.h\"\n\n"
     << "namespace morvath {\n\n"
     << "constinit const std::array<UnifacSubgroup, kNumUnifacSubgroups + 1> UnifacSubgroups = {{\n"
     << "  {},\n";
  for (int k = 1; k <= kSubgroups; ++k) {
    const Row& r = subgroups.rows[k - 1];
    const int line = k + 1;
    os << "  {" << CxxString(subgroups, line, r[1]) << ", " << Integer(subgroups, line, r[2], 1, kMainGroups) << ", "
       << DoubleLiteral(subgroups, line, r[3]) << ", " << DoubleLiteral(subgroups, line, r[4]) << "},\n";
  }
  os << "}};\n\n"
     << "constinit const std::array<UnifacInteractionRow, kNumUnifacMainGroups + 1> UnifacInteractions = {{\n"
     << "  {},\n";
  for (int m = 1; m <= kMainGroups; ++m) {
    const Row& r = interactions.rows[m - 1];
    const int line = m + 1;
    os << "  {" << CxxString(mainGroups, line, mainGroups.rows[m - 1][1]) << ", {{std::nullopt";
    for (int n = 1; n <= kMainGroups; ++n) {
      os << ", ";
      if (r[n] == kMissing)
        os << "std::nullopt";
      else
        os << DoubleLiteral(interactions, line, r[n]);
    }
    os << "}}},\n";
  }
  os << "}};\n\n}  // namespace morvath\n";
  return os.str();
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: gen_unifac_tables subgroups.tsv main-groups.tsv interactions.tsv out.cpp\n";
    return 2;
  }
  try {
    const Table subgroups = ReadTsv(argv[1], 5);
    const Table mainGroups = ReadTsv(argv[2], 2);
    const Table interactions = ReadTsv(argv[3], kMainGroups + 1);
    const std::string text = Generate(subgroups, mainGroups, interactions);
    std::ofstream out(argv[4], std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) throw std::runtime_error(std::string(argv[4]) + ": cannot be written");
  } catch (const std::exception& e) {
    std::cerr << "gen_unifac_tables: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
