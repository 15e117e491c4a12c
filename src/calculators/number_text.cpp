#include "calculators/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace morvath {
namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

// Exponents far beyond the double range all mean the same; capping keeps the
// arithmetic below from overflowing.
constexpr long kExponentCap = 100000;

// The pieces of a number with sign, blanks, point and exponent letter stripped. Both digit strings
// may keep leading zeros, and empty exponentDigits means that no exponent was given.
struct NumberParts {
  bool negative = false;
  std::string intDigits;
  std::string fracDigits;
  bool exponentNegative = false;
  std::string exponentDigits;
};

long ExponentOf(const NumberParts& p) {
  long e = 0;
  // The cap is applied after each digit, so the next product is at most 1000009 and fits even a
  // 32-bit long. Once reached, the cap holds for all further digits.
  for (char c : p.exponentDigits) e = std::min(kExponentCap, e * 10 + (c - '0'));
  return p.exponentNegative ? -e : e;
}

// Decimal order of the first significant digit (1 for 1..9.99, 0 for 0.1..0.999);
// only called when the mantissa has a non-zero digit.
long OrderOf(const NumberParts& p) {
  long e = ExponentOf(p);
  auto firstInt = p.intDigits.find_first_not_of('0');
  // Leading zeros are not counted: "0012" with exponent 3 gives 4 - 2 + 3 = 5, the digit count of
  // 12000.
  if (firstInt != std::string::npos) return static_cast<long>(p.intDigits.size() - firstInt) + e;
  auto firstFrac = p.fracDigits.find_first_not_of('0');
  // Zeros after the point lower the order: ".005" has its first non-zero digit at index 2, so the
  // order is -2.
  return -static_cast<long>(firstFrac) + e;
}

// Builds the literal anew because std::from_chars takes neither inner blanks nor a D exponent. The
// sign is left out and applied at the end.
double ValueOf(const NumberParts& p) {
  std::string s = p.intDigits.empty() ? "0" : p.intDigits;
  if (!p.fracDigits.empty()) s += "." + p.fracDigits;
  if (!p.exponentDigits.empty()) {
    s += p.exponentNegative ? "e-" : "e";
    s += p.exponentDigits;
  }
  double v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars reports overflow and underflow with the same code and leaves v unchanged, so the
  // decimal order tells them apart: "1e400" has order 401 and becomes infinity, "1e-400" has order
  // -399 and becomes 0.
  if (ec == std::errc::result_out_of_range) {
    v = OrderOf(p) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (ec != std::errc()) {
    v = 0;
  }
  if (v == 0) return 0.0;  // "-0" reads as plain 0
  return p.negative ? -v : v;
}

// Reads [sign] digits [. digits] [exp [sign] digits] from text[pos], skipping blanks
// inside when skipInnerBlanks. Returns false when no mantissa digit was found; pos is
// left after the last character that belongs to the number.
bool ReadNumber(std::string_view text, size_t& pos, bool skipInnerBlanks, NumberParts& out) {
  // Without skipInnerBlanks this returns i unchanged, so a blank then ends the number.
  auto skip = [&](size_t i) {
    if (skipInnerBlanks)
      while (i < text.size() && IsBlank(text[i])) ++i;
    return i;
  };
  size_t i = pos;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    out.negative = text[i] == '-';
    i = skip(i + 1);
  }
  bool point = false;
  // end stays just behind the last accepted character while i may run ahead over blanks. In "12
  // abc" end is 2 and i is 3, so the trailing blank is not taken as part of the number.
  size_t end = i;
  while (i < text.size()) {
    char c = text[i];
    if (IsDigit(c)) {
      (point ? out.fracDigits : out.intDigits) += c;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      // A second point ends the mantissa too, so "1.2.3" reads as 1.2.
      break;
    }
    end = ++i;
    i = skip(i);
  }
  // pos is not moved on failure, but out.negative may already be set by a lone sign.
  if (out.intDigits.empty() && out.fracDigits.empty()) return false;
  // The exponent belongs to the number only when at least one digit follows.
  if (i < text.size() && IsExponentLetter(text[i])) {
    // The exponent is tried with its own index and locals. If no digit turns up, as in "1e+",
    // neither out nor end has changed and the number stops before the letter.
    size_t j = skip(i + 1);
    bool negative = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      negative = text[j] == '-';
      j = skip(j + 1);
    }
    std::string digits;
    size_t expEnd = j;
    while (j < text.size() && IsDigit(text[j])) {
      digits += text[j];
      expEnd = ++j;
      j = skip(j);
    }
    if (!digits.empty()) {
      out.exponentNegative = negative;
      out.exponentDigits = std::move(digits);
      end = expEnd;
    }
  }
  pos = end;
  return true;
}

const char* NonFiniteText(double v) {
  if (std::isnan(v)) return "nan";
  return v < 0 ? "-inf" : "inf";
}

// |v| to 15 significant digits: digits d0..d14 and the decimal exponent of d0.
struct Significant {
  std::string digits;
  int exponent = 0;
};

// v must be finite, because the text of an infinity or a NaN has no 'e' to split at. A carry from
// rounding is already in the exponent: 9.9999999999999999 comes out as 1 followed by zeros with
// exponent 1.
Significant Significant15(double v) {
  char buf[64];
  // Precision 14 counts the digits after the point, which with the one before it makes 15.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string_view s(buf, static_cast<size_t>(res.ptr - buf));  // d.dddddddddddddde[+-]xx
  Significant out;
  out.digits.reserve(15);
  size_t e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') out.digits += s[i];
  int exponent = 0;
  // from_chars rejects a leading '+', so it is stepped over; a '-' is left for it to read.
  std::from_chars(s.data() + e + 1 + (s[e + 1] == '+'), s.data() + s.size(), exponent);
  out.exponent = exponent;
  return out;
}

// Adds one to a string of decimal digits.
void Increment(std::string& digits) {
  // Carries from the right: "129" becomes "130". If every digit is a 9, or the string is empty,
  // the loop runs out and a 1 goes in front: "99" gives "100" and "" gives "1".
  for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
    if (*it != '9') {
      ++*it;
      return;
    }
    *it = '0';
  }
  digits.insert(digits.begin(), '1');
}

// What a pattern asks for: the digits that must be printed on each side of the point, and the
// decimals at which rounding happens.
struct Pattern {
  int requiredIntDigits = 0;
  bool hasPoint = false;
  int decimals = 0;
  int requiredDecimals = 0;
};

// "####0.00" gives 1 required integer digit, 2 decimals and 2 required ones; "###0.#" gives 1, 1
// and 0.
Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  size_t point = pattern.find('.');
  if (pattern.find_first_not_of("#0.") != std::string_view::npos ||
      (point != std::string_view::npos && pattern.find('.', point + 1) != std::string_view::npos))
    throw std::invalid_argument("unsupported number format \"" + std::string(pattern) + "\"");
  std::string_view intPart = pattern.substr(0, point);
  // Every place from the first '0' to the point is required, even a '#' in between, so "0##" asks
  // for three digits.
  size_t firstZero = intPart.find('0');
  if (firstZero != std::string_view::npos) p.requiredIntDigits = static_cast<int>(intPart.size() - firstZero);
  if (point != std::string_view::npos) {
    std::string_view frac = pattern.substr(point + 1);
    p.hasPoint = true;
    p.decimals = static_cast<int>(frac.size());
    // Decimals are required up to the last '0', which mirrors the integer side: "0.0#" requires
    // one of its two.
    size_t lastZero = frac.rfind('0');
    if (lastZero != std::string_view::npos) p.requiredDecimals = static_cast<int>(lastZero + 1);
  }
  return p;
}

// round(|v| * 10^decimals) as decimal digits, without leading zeros ("0" for zero).
std::string ScaledRounded(double v, int decimals) {
  Significant s = Significant15(v);
  // For 123.456 and one decimal, the exponent is 2 and keep is 2 + 1 + 1 = 4: "1234" is kept, the
  // next digit 5 rounds it up, and "1235" stands for 123.5.
  long keep = static_cast<long>(s.exponent) + decimals + 1;  // digits at or above 10^-decimals
  std::string n;
  // The 15 digits end above the last wanted place, so zeros fill up: 1e20 with two decimals has
  // keep 23 and gets 8 zeros.
  if (keep >= static_cast<long>(s.digits.size())) {
    n = s.digits + std::string(static_cast<size_t>(keep) - s.digits.size(), '0');
  } else if (keep >= 0) {
    // keep may be 0, which leaves n empty: 0.5 without decimals then rounds to "1" through
    // Increment, and 0.4 stays empty and ends as "0". With a negative keep the value is under a
    // tenth of the last place and n is not filled at all.
    n = s.digits.substr(0, static_cast<size_t>(keep));
    if (s.digits[static_cast<size_t>(keep)] >= '5') Increment(n);
  }
  size_t first = n.find_first_not_of('0');
  return first == std::string::npos ? "0" : n.substr(first);
}

}  // namespace

double TextValue(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  NumberParts parts;
  // A text without a number is not an error here; callers that must tell it from a real 0 need
  // IsWholeNumber.
  if (!ReadNumber(text, pos, true, parts)) return 0;
  return ValueOf(parts);
}

bool IsWholeNumber(std::string_view text) {
  size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  NumberParts parts;
  if (!ReadNumber(text, pos, false, parts)) return false;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  // Anything left after the trailing blanks makes the answer false. "1 2" stops at the 2, although
  // TextValue reads it as 12.
  return pos == text.size();
}

std::string FormatNumber(double value, std::string_view pattern) {
  // The pattern is parsed before the value is looked at, so a bad pattern throws for infinities
  // and NaN as well.
  Pattern p = ParsePattern(pattern);
  if (!std::isfinite(value)) return NonFiniteText(value);
  std::string n = ScaledRounded(value, p.decimals);
  const auto decimals = static_cast<size_t>(p.decimals);
  // A zero integer part has no digits of its own; '0' placeholders add them below.
  std::string intDigits, frac;
  if (n == "0") {
    frac = std::string(decimals, '0');
  } else if (n.size() > decimals) {
    intDigits = n.substr(0, n.size() - decimals);
    frac = n.substr(n.size() - decimals);
  } else {
    // The digits do not reach the point, so zeros fill the gap: 0.05 at three decimals has n "50"
    // and frac "050".
    frac = std::string(decimals - n.size(), '0') + n;
  }
  if (intDigits.size() < static_cast<size_t>(p.requiredIntDigits))
    intDigits.insert(0, static_cast<size_t>(p.requiredIntDigits) - intDigits.size(), '0');
  while (frac.size() > static_cast<size_t>(p.requiredDecimals) && frac.back() == '0') frac.pop_back();
  std::string out;
  // The test on n drops the sign of a value rounded away: -0.004 with "0.00" prints "0.00".
  if (value < 0 && n != "0") out += '-';
  out += intDigits;
  if (p.hasPoint) out += "." + frac;
  return out;
}

std::string PlainNumber(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";
  Significant s = Significant15(value);
  std::string digits = s.digits;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  const int e = s.exponent;
  // The exponent is the one after rounding to 15 digits, so 999999999999999.9 already prints as
  // "1E+15".
  if (e < -4 || e >= 15) {
    out += digits[0];
    if (digits.size() > 1) out += "." + digits.substr(1);
    std::string exponent = std::to_string(std::abs(e));
    if (exponent.size() < 2) exponent.insert(0, "0");
    out += (e < 0 ? "E-" : "E+") + exponent;
  } else if (e < 0) {
    // The first digit stands at place -e, behind -e - 1 zeros: 0.00012 has e = -4 and gets three.
    out += "0." + std::string(static_cast<size_t>(-e - 1), '0') + digits;
  } else {
    const auto intCount = static_cast<size_t>(e) + 1;
    // Dropped trailing zeros before the point are put back: 1200 has digits "12" and intCount 4.
    if (digits.size() <= intCount) {
      out += digits + std::string(intCount - digits.size(), '0');
    } else {
      out += digits.substr(0, intCount) + "." + digits.substr(intCount);
    }
  }
  return out;
}

std::string SignedNumber(double value) {
  std::string text = PlainNumber(value);
  return text.front() == '-' ? text : " " + text;
}

std::string ConditionNumber(double value, std::string_view pattern) {
  std::string shown = FormatNumber(value, pattern);
  std::string exact = PlainNumber(value);
  return TextValue(shown) == TextValue(exact) ? shown : exact;
}

}  // namespace morvath
