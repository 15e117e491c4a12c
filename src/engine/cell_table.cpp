#include "engine/cell_table.h"

#include <cctype>
#include <cmath>
#include <cstdlib>

namespace morvath {

std::optional<double> CellAsDouble(const CellValue& cell) {
  switch (cell.kind()) {
    case CellValue::Kind::Empty: return 0.0;
    case CellValue::Kind::Number:
    case CellValue::Kind::ShownNumber: return cell.number();
    case CellValue::Kind::Text: break;
  }
  const std::string& t = cell.text();
  size_t b = 0, e = t.size();
  while (b < e && std::isspace(static_cast<unsigned char>(t[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(t[e - 1]))) --e;
  if (b == e) return std::nullopt;
  std::string s = t.substr(b, e - b);
  // Only plain decimal forms: no hex, no "inf"/"nan" words.
  for (char ch : s) {
    if (!(std::isdigit(static_cast<unsigned char>(ch)) || ch == '+' || ch == '-' || ch == '.' || ch == 'e' ||
          ch == 'E'))
      return std::nullopt;
  }
  char* end = nullptr;
  const double v = std::strtod(s.c_str(), &end);
  // A decimal text beyond the range of a double (1e999) has no value either.
  if (end != s.c_str() + s.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace morvath
