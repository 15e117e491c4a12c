/*
 * Decides whether a text can be stored as a number without changing how it looks. The text is
 * split into its parts, a format code is built from the lengths of those parts, and the parsed
 * value is rendered with that code again. Only when the rendering equals the text does the cell
 * become a number. The rendering works from the code alone, which it first reads back into parts.
 */
#include "workbook/shown_number.h"

#include <charconv>
#include <cmath>

namespace morvath {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a number text: [-] int [. frac] [E sign exp].
struct NumberParts {
  bool negative = false;
  std::string integer, fraction, exponent;
  bool point = false;
  char expSign = 0;
};

std::optional<NumberParts> Split(const std::string& t) {
  NumberParts p;
  size_t i = 0;
  if (i < t.size() && t[i] == '-') {
    p.negative = true;
    ++i;
  }
  while (i < t.size() && IsDigit(t[i])) p.integer += t[i++];
  if (i < t.size() && t[i] == '.') {
    p.point = true;
    ++i;
    while (i < t.size() && IsDigit(t[i])) p.fraction += t[i++];
  }
  // Either side of the point may be empty but not both: "25." and ".5" pass, "." and "-" do not.
  if (p.integer.empty() && p.fraction.empty()) return std::nullopt;
  if (i < t.size() && t[i] == 'E') {
    ++i;
    // The format always shows a sign after the E, so "1E5" is no number here while "1E+5" is.
    if (i >= t.size() || (t[i] != '+' && t[i] != '-')) return std::nullopt;
    p.expSign = t[i++];
    while (i < t.size() && IsDigit(t[i])) p.exponent += t[i++];
    if (p.exponent.empty()) return std::nullopt;
  }
  if (i != t.size()) return std::nullopt;
  return p;
}

// The code's parts: [\-] (0|#) [. zeros] [E+ zeros].
struct CodeParts {
  bool literalMinus = false;
  bool integerDigit = true;
  bool point = false;
  int decimals = 0;
  int expDigits = 0;  // 0: no exponent
};

std::optional<CodeParts> SplitCode(const std::string& code) {
  CodeParts c;
  size_t i = 0;
  if (code.compare(0, 2, "\\-") == 0) {
    c.literalMinus = true;
    i = 2;
  }
  if (i < code.size() && (code[i] == '0' || code[i] == '#'))
    c.integerDigit = code[i++] == '0';
  else
    return std::nullopt;
  if (i < code.size() && code[i] == '.') {
    c.point = true;
    for (++i; i < code.size() && code[i] == '0'; ++i) ++c.decimals;
  }
  if (i < code.size() && code.compare(i, 2, "E+") == 0) {
    for (i += 2; i < code.size() && code[i] == '0'; ++i) ++c.expDigits;
    if (c.expDigits == 0) return std::nullopt;
  }
  if (i != code.size()) return std::nullopt;
  return c;
}

// Counts from the first nonzero digit on, trailing zeros included: "0.3450" and "1200" both have
// 4, and "0.00" has 0.
int SignificantDigits(const NumberParts& p) {
  const std::string digits = p.integer + p.fraction;
  const size_t first = digits.find_first_not_of('0');
  return first == std::string::npos ? 0 : static_cast<int>(digits.size() - first);
}

}  // namespace

std::string ShownNumberFormat(const std::string& text) {
  const auto p = Split(text);
  if (!p) return "General";
  std::string code;
  const bool zero = SignificantDigits(*p) == 0;
  // The stored zero has no sign, so the minus of "-0.00" has to be part of the code.
  if (p->negative && zero) code += "\\-";
  code += p->integer.empty() ? "#" : "0";
  if (p->point) code += "." + std::string(p->fraction.size(), '0');
  // The code says E+ for negative exponents too, because the sign shown comes from the value:
  // "2.5E-3" gives "0.0E+0".
  if (p->expSign) code += "E+" + std::string(p->exponent.size(), '0');
  return code;
}

std::optional<std::string> ShowWithFormat(double value, const std::string& code) {
  const auto c = SplitCode(code);
  if (!c || !std::isfinite(value)) return std::nullopt;
  char buf[400];
  const double magnitude = std::fabs(value);
  std::string out;
  if (c->expDigits == 0) {
    // Below 1e300 there are at most 300 digits before the point, which leaves part of buf for
    // decimals. If the decimals do not fit, to_chars reports an error and nothing is returned.
    if (magnitude >= 1e300) return std::nullopt;
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::fixed, c->decimals);
    if (r.ec != std::errc()) return std::nullopt;
    out.assign(buf, r.ptr);
    // A "#" shows no lone zero: 0.5 under "#.0" becomes ".5", while 12.5 stays as it is.
    if (!c->integerDigit && out.compare(0, 1, "0") == 0) out.erase(0, 1);
  } else {
    const auto r = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, c->decimals);
    if (r.ec != std::errc()) return std::nullopt;
    const std::string s(buf, r.ptr);
    const size_t e = s.find('e');
    if (e == std::string::npos) return std::nullopt;
    out = s.substr(0, e);
    // Skips the e and its sign. The digits are then fitted to the code's width: "05" becomes "5"
    // for one digit and "005" for three, but "100" keeps all its digits under a width of two.
    std::string exponent = s.substr(e + 2);
    while (exponent.size() > 1 && exponent.front() == '0' && static_cast<int>(exponent.size()) > c->expDigits)
      exponent.erase(0, 1);
    while (static_cast<int>(exponent.size()) < c->expDigits) exponent.insert(0, "0");
    if (c->point && c->decimals == 0) out += ".";
    out += "E" + std::string(1, s[e + 1] == '-' ? '-' : '+') + exponent;
    if (c->literalMinus)
      out.insert(0, "-");
    else if (value < 0)
      out.insert(0, "-");
    return out;
  }
  // At zero decimals to_chars writes no point, so 25 under "0." gets its point here.
  if (c->point && c->decimals == 0) out += ".";
  // A negative value that rounds to nothing but zeros is shown without a minus: -0.001 under
  // "0.00" gives "0.00".
  if (c->literalMinus)
    out.insert(0, "-");
  else if (value < 0 && out.find_first_of("123456789") != std::string::npos)
    out.insert(0, "-");
  return out;
}

std::optional<CellValue> NumberShownAs(const std::string& text) {
  const auto p = Split(text);
  if (!p) return std::nullopt;
  if (p->integer.size() > 1 && p->integer.front() == '0') return std::nullopt;
  // Scientific form has exactly one digit before the point, and it is zero only for the value
  // zero. So "12E+03" and "0.5E+01" could not be shown back as written.
  if (p->expSign && (p->integer.size() != 1 || (p->integer == "0" && SignificantDigits(*p) != 0))) return std::nullopt;
  // A double gives back any 15 significant decimal digits; with more, the last ones may change.
  if (SignificantDigits(*p) > 15) return std::nullopt;
  double value = 0;
  const char* begin = text.data();
  const auto r = std::from_chars(begin, begin + text.size(), value);
  if (r.ec != std::errc() || r.ptr != begin + text.size() || !std::isfinite(value)) return std::nullopt;
  if (value == 0) value = 0.0;  // a negative zero is shown by its format's literal minus
  // This catches what the earlier checks let through: "1E-00" parses as 1, which is shown as
  // "1E+00", so it stays text.
  if (ShowWithFormat(value, ShownNumberFormat(text)) != text) return std::nullopt;
  return CellValue::ShownNumber(value, text);
}

}  // namespace morvath
