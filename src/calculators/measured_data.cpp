#include "calculators/measured_data.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>

#include "workbook/workbook.h"

namespace morvath {
namespace {

std::string Lower(std::string s) {
  // The unsigned char parameter matters: std::tolower is undefined for the negative values a plain
  // char can hold.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

// Double quotes at the ends go along with the blanks, so a quoted heading such as "x1" is still
// recognised.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r\"");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r\"");
  return s.substr(first, last - first + 1);
}

std::string CellString(const CellValue& cell) {
  if (cell.isText()) return Trim(cell.text());
  return {};
}

std::optional<double> ParseNumber(const std::string& text) {
  double v = 0;
  const char* end = text.data() + text.size();
  // std::from_chars ignores the locale, so the decimal mark is a point everywhere. It stops at the
  // comma of 1,5, and the test of ptr then refuses the text; "inf" parses but fails the finite
  // test.
  const auto [ptr, ec] = std::from_chars(text.data(), end, v);
  if (ec != std::errc() || ptr != end || !std::isfinite(v)) return std::nullopt;
  return v;
}

// A comment line "# P = 760" or "# T = 70" (letter case ignored, a unit after the number
// allowed) sets the condition of the points.
void ReadConditionComment(const std::string& comment, MeasuredData& data) {
  const std::string text = Trim(Trim(comment).substr(1));
  const size_t equals = text.find('=');
  if (equals == std::string::npos) return;
  const std::string name = Lower(Trim(text.substr(0, equals)));
  std::string value = Trim(text.substr(equals + 1));
  value = value.substr(0, value.find_first_of(" \t"));
  const std::optional<double> number = ParseNumber(value);
  if (!number) return;
  if (name == "p") data.pressure = *number;
  if (name == "t") data.temperature = *number;
}

bool Matches(double a, double b) { return std::abs(a - b) <= 1e-6 * std::max(1.0, std::abs(b)); }

std::string ConditionText(bool isPressure, double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.15g", value);
  return isPressure ? std::string("P = ") + text + " mm Hg" : std::string("T = ") + text + " C";
}

// NaN for an empty cell; throws for anything else that is not a number.
double CellNumber(const CellValue& cell, int row, const char* column) {
  if (cell.isEmpty()) return NAN;
  if (cell.isNumber() && std::isfinite(cell.number())) return cell.number();
  const std::string text = CellString(cell);
  if (text.empty()) return NAN;
  // Text that reads as a number counts as one; ParseMeasuredText depends on this, as it stores its
  // fields as text.
  if (const auto v = ParseNumber(text)) return *v;
  throw MeasuredDataError("Row " + std::to_string(row) + ", column " + column + ": \"" + text + "\" is not a number");
}

// NaN stands for a value not given and passes. Both bounds are inclusive, so the pure compounds at
// x1 = 0 and x1 = 1 are accepted.
void CheckRange(double v, double low, double high, int row, const char* column, const char* what) {
  if (std::isnan(v)) return;
  if (v < low || v > high) throw MeasuredDataError("Row " + std::to_string(row) + ", column " + column + ": " + what);
}

}  // namespace

MeasuredData MeasuredFromTable(const CellTable& table, BinVLEConstant constant) {
  // What varies along the table: the temperature at a pressure, the pressure at a
  // temperature.
  const bool isothermal = constant == BinVLEConstant::Temperature;
  const char* const along = isothermal ? "P" : "T";
  int colX = 0, colY = 0, colAlong = 0;
  for (int c = 1; c <= table.cols(); ++c) {
    const std::string name = Lower(CellString(table(1, c)));
    // Since columns count from 1, 0 means not found yet; the test makes the first of two equal
    // headings win.
    if (name == "x1" && colX == 0) colX = c;
    if (name == "y1" && colY == 0) colY = c;
    if (name == Lower(along) && colAlong == 0) colAlong = c;
  }
  if (colX == 0) throw MeasuredDataError("The first row names no column \"x1\"");
  if (colY == 0 && colAlong == 0)
    throw MeasuredDataError(std::string("The first row names neither \"y1\" nor \"") + along + "\"");
  MeasuredData data;
  for (int r = 2; r <= table.rows(); ++r) {
    bool empty = true;
    // Ignored columns count too: a row holding only a remark is not empty and is then refused for
    // its missing x1.
    for (int c = 1; c <= table.cols(); ++c) empty = empty && !table(r, c).isNumber() && CellString(table(r, c)).empty();
    if (empty) continue;
    MeasuredPoint p;
    p.x1 = CellNumber(table(r, colX), r, "x1");
    p.y1 = colY ? CellNumber(table(r, colY), r, "y1") : NAN;
    const double value = colAlong ? CellNumber(table(r, colAlong), r, along) : NAN;
    p.temperature = isothermal ? NAN : value;
    p.pressure = isothermal ? value : NAN;
    if (std::isnan(p.x1)) throw MeasuredDataError("Row " + std::to_string(r) + ", column x1: no value");
    CheckRange(p.x1, 0, 1, r, "x1", "a mole fraction lies between 0 and 1");
    CheckRange(p.y1, 0, 1, r, "y1", "a mole fraction lies between 0 and 1");
    CheckRange(p.temperature, -273.15, INFINITY, r, "T", "below absolute zero");
    // Zero itself is refused here, unlike the inclusive bounds of CheckRange. A missing pressure
    // is NaN, for which the comparison is false, so it passes.
    if (p.pressure <= 0) throw MeasuredDataError("Row " + std::to_string(r) + ", column P: a pressure is above zero");
    if (std::isnan(p.y1) && std::isnan(value))
      throw MeasuredDataError("Row " + std::to_string(r) + ": neither y1 nor " + along + " is given");
    data.points.push_back(p);
  }
  if (data.points.empty()) throw MeasuredDataError("No measured points below the heading row");
  return data;
}

MeasuredData ParseMeasuredText(const std::string& text, BinVLEConstant constant) {
  std::vector<std::vector<std::string>> rows;
  // Spreadsheet programs start their UTF-8 text with a byte order mark.
  const std::string_view bom = "\xEF\xBB\xBF";
  std::istringstream in(text.compare(0, bom.size(), bom) == 0 ? text.substr(bom.size()) : text);
  std::string line;
  char separator = 0;
  MeasuredData condition;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (Trim(line).rfind('#', 0) == 0) {
      ReadConditionComment(line, condition);
      continue;
    }
    if (separator == 0) {
      if (Trim(line).empty()) continue;
      separator = line.find('\t') != std::string::npos ? '\t' : line.find(';') != std::string::npos ? ';' : ',';
    }
    if (rows.size() > static_cast<size_t>(kMaxMeasuredRows))
      throw MeasuredDataError("More than " + std::to_string(kMaxMeasuredRows) +
                              " rows below the heading row: measured data holds at most " +
                              std::to_string(kMaxMeasuredRows));
    std::vector<std::string> fields;
    std::string field;
    std::istringstream cells(line);
    while (std::getline(cells, field, separator)) fields.push_back(Trim(field));
    rows.push_back(std::move(fields));
  }
  // Only the columns the heading names are kept, and in one more whether anything else
  // stands in a row: a wide file costs no more than a narrow one.
  std::vector<size_t> named;
  for (const char* name : {"x1", "y1", "t", "p"}) {
    if (rows.empty()) break;
    const auto& heading = rows.front();
    const auto at =
        std::find_if(heading.begin(), heading.end(), [name](const std::string& f) { return Lower(f) == name; });
    if (at != heading.end()) named.push_back(static_cast<size_t>(at - heading.begin()));
  }
  std::sort(named.begin(), named.end());
  const int other = static_cast<int>(named.size()) + 1;
  CellTable table(static_cast<int>(rows.size()), other);
  for (size_t r = 0; r < rows.size(); ++r) {
    for (size_t c = 0; c < rows[r].size(); ++c) {
      if (rows[r][c].empty()) continue;
      const auto kept = std::find(named.begin(), named.end(), c);
      if (kept != named.end())
        table.at(static_cast<int>(r + 1), static_cast<int>(kept - named.begin() + 1)) = CellValue::Text(rows[r][c]);
      else if (r > 0)
        table.at(static_cast<int>(r + 1), other) = CellValue::Text(rows[r][c]);
    }
  }
  MeasuredData data = MeasuredFromTable(table, constant);
  data.pressure = condition.pressure;
  data.temperature = condition.temperature;
  return data;
}

std::optional<std::string> MeasuredConditionWarning(const MeasuredData& measured, BinVLEConstant constant,
                                                    double pressure, double temperature) {
  const bool atPressure = constant == BinVLEConstant::Pressure;
  const std::string table = "the table at " + ConditionText(atPressure, atPressure ? pressure : temperature);
  if (atPressure && measured.pressure && !Matches(*measured.pressure, pressure))
    return "Measured data at " + ConditionText(true, *measured.pressure) + ", " + table;
  if (!atPressure && measured.temperature && !Matches(*measured.temperature, temperature))
    return "Measured data at " + ConditionText(false, *measured.temperature) + ", " + table;
  // The other condition named alone: the points were taken along the other kind of table.
  if (atPressure && !measured.pressure && measured.temperature)
    return "Measured data at " + ConditionText(false, *measured.temperature) + ", " + table;
  if (!atPressure && !measured.temperature && measured.pressure)
    return "Measured data at " + ConditionText(true, *measured.pressure) + ", " + table;
  return std::nullopt;
}

MeasuredData ReadMeasuredFile(const std::string& path, BinVLEConstant constant) {
  const std::string lower = Lower(path);
  const auto endsWith = [&lower](const char* ext) {
    const std::string e(ext);
    return lower.size() >= e.size() && lower.compare(lower.size() - e.size(), e.size(), e) == 0;
  };
  if (endsWith(".xls") || endsWith(".xlsx") || endsWith(".ods")) {
    const Workbook book = [&path] {
      try {
        return Workbook::Attach(path);
      } catch (const WorkbookError& e) {
        throw MeasuredDataError(e.what());
      }
    }();
    for (int i = 1; i <= book.Count(); ++i) {
      const Worksheet& sheet = book.ByPosition(i);
      const int cols = sheet.LastCol(), rows = sheet.LastRow();
      bool named = false;
      for (int c = 1; c <= cols && !named; ++c) named = Lower(CellString(sheet.Cell(1, c))) == "x1";
      if (named) {
        try {
          return MeasuredFromTable(sheet.Range(1, 1, rows, cols), constant);
        } catch (const MeasuredDataError& e) {
          throw MeasuredDataError("Worksheet \"" + sheet.Name() + "\" of " + path + ": " + e.what());
        }
      }
    }
    throw MeasuredDataError("No worksheet of " + path + " has a column \"x1\" in its first row");
  }
  // Opened without waiting, so that a FIFO is refused rather than waited on.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) throw MeasuredDataError("The file " + path + " cannot be read");
  struct stat st {};
  const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  std::string text;
  bool tooLarge = regular && st.st_size > kMaxMeasuredBytes, failed = false;
  for (char chunk[65536]; regular && !tooLarge;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) continue;
    failed = got < 0;
    if (got <= 0) break;
    text.append(chunk, static_cast<size_t>(got));
    tooLarge = static_cast<long long>(text.size()) > kMaxMeasuredBytes;
  }
  ::close(fd);
  if (!regular) throw MeasuredDataError("The file " + path + " cannot be read: it is not a regular file");
  if (failed) throw MeasuredDataError("The file " + path + " cannot be read");
  if (tooLarge)
    throw MeasuredDataError("The file " + path + " is larger than " + std::to_string(kMaxMeasuredBytes >> 20) +
                            " MB, the most measured data read");
  try {
    return ParseMeasuredText(text, constant);
  } catch (const MeasuredDataError& e) {
    throw MeasuredDataError(path + ": " + e.what());
  }
}

}  // namespace morvath
