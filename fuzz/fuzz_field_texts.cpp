// The field texts: reading, whole-number test and validation of arbitrary text, and
// every number format of the program on arbitrary doubles. Besides staying whole, the
// results have to keep what the functions promise: a written number reads back as
// its value, our own reading agrees with the C library's on plain decimal texts.
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "calculators/field_input.h"
#include "calculators/number_text.h"
#include "fuzz_check.h"

namespace {

using namespace morvath;

// Every pattern the calculators write numbers with.
constexpr const char* kPatterns[] = {"0.0000000", "#####0.00", "###0.00000", "####0.00", "###0.#",
                                     "####0.#",   "######0.#", "###0.##",    "####",     "#####0.00000"};

// CheckText tries just the kinds listed here; a new kind has to be added to be fuzzed.
constexpr FieldKind kKinds[] = {FieldKind::Temperature, FieldKind::Pressure, FieldKind::Volume, FieldKind::StepVolume,
                                FieldKind::SaturationTemperature};

// Narrower than isspace: vertical tab and form feed are not blanks here.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The C library's value of a text that IsWholeNumber accepted: blanks trimmed, the
// Fortran exponent letters D/d read as E.
bool LibraryValue(std::string_view text, double& value) {
  // b and e close in from both ends. A text of blanks alone leaves them equal and gives an empty
  // string.
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  // A copy, because strtod needs a terminating zero, which a string_view does not promise, and
  // because the exponent letters are changed in it.
  std::string s(text.substr(b, e - b));
  // strtod does not know the D exponent: "1D3" becomes "1e3" and reads as 1000.
  for (char& c : s)
    if (c == 'd' || c == 'D') c = 'e';
  // strtod sets errno on a range error but does not clear it, so an old error would otherwise
  // reject a good text.
  errno = 0;
  char* end = nullptr;
  value = std::strtod(s.c_str(), &end);
  // False if anything is left unread or the value is out of range, as with "1e999"; the callers
  // then skip their comparison.
  return end == s.c_str() + s.size() && errno == 0;
}

// The value of a written number, or 0 for a text without digits ("" or "."). In long
// double, since 15 significant digits of the largest doubles round past their range.
long double ReadBack(const std::string& text) {
  if (text.find_first_of("0123456789") == std::string::npos) return 0;
  char* end = nullptr;
  // The largest double, 1.7976931348623157e308, is 1.79769313486232e308 in 15 digits, which is
  // above the range of double and would overflow in strtod.
  const long double v = std::strtold(text.c_str(), &end);
  MORVATH_FUZZ_CHECK(end == text.c_str() + text.size(), "a written number does not read back whole");
  return v;
}

void CheckText(std::string_view text) {
  const double value = TextValue(text);
  const bool whole = IsWholeNumber(text);
  double library = 0;
  // The comparison is exact, without a tolerance. Subnormal results are left out.
  if (whole && LibraryValue(text, library) && (std::isnormal(library) || library == 0))
    MORVATH_FUZZ_CHECK(value == library, "TextValue differs from strtod on a whole number");
  for (FieldKind kind : kKinds) {
    // No message means the text was accepted. A refusal is not checked, since a proper number may
    // still be outside what the kind allows.
    const auto message = ValidateField(kind, text);
    if (!message) MORVATH_FUZZ_CHECK(whole && std::isfinite(value), "a field accepted a text that is no number");
  }
  bool beep = false;
  // As unsigned char a byte above 127 stays positive, so the returned key can be compared with it.
  // 0 means the key was dropped.
  for (unsigned char c : text) {
    const int kept = FilterNumericKey(c, beep);
    MORVATH_FUZZ_CHECK(kept == 0 || kept == c, "the key filter changed a key");
  }
}

// What a pattern demands of the written text. "###0.#" gives a point, at most 1 decimal, none
// required, and at least 1 digit before the point.
struct PatternShape {
  bool point = false;
  int decimals = 0;
  int requiredDecimals = 0;
  int requiredIntDigits = 0;
};

PatternShape ShapeOf(std::string_view pattern) {
  PatternShape p;
  const size_t point = pattern.find('.');
  const std::string_view intPart = pattern.substr(0, point);
  const size_t firstZero = intPart.find('0');
  // Counts from the first 0 to the end of the part, so a # behind a 0 is required too: "0##" needs
  // 3 digits.
  if (firstZero != std::string_view::npos) p.requiredIntDigits = static_cast<int>(intPart.size() - firstZero);
  if (point != std::string_view::npos) {
    const std::string_view frac = pattern.substr(point + 1);
    p.point = true;
    p.decimals = static_cast<int>(frac.size());
    const size_t lastZero = frac.rfind('0');
    // Everything up to the last 0 is required: "#.#0#" allows 3 decimals and needs 2.
    if (lastZero != std::string_view::npos) p.requiredDecimals = static_cast<int>(lastZero + 1);
  }
  return p;
}

void CheckFormat(double value, std::string_view pattern) {
  const std::string out = FormatNumber(value, pattern);
  if (!std::isfinite(value)) {
    MORVATH_FUZZ_CHECK(out == "nan" || out == "inf" || out == "-inf", "a non-finite value printed oddly");
    return;
  }
  const PatternShape shape = ShapeOf(pattern);
  // Steps over a minus sign, so that the digit counts below leave it out.
  const size_t start = !out.empty() && out[0] == '-' ? 1 : 0;
  const size_t point = out.find('.');
  MORVATH_FUZZ_CHECK(out.find_first_not_of("0123456789.", start) == std::string::npos,
                     "a format printed a stray character");
  // The point has to be there even when no decimals follow: 5 under "###0.#" is "5.".
  MORVATH_FUZZ_CHECK((point != std::string::npos) == shape.point, "a format's point is missing or extra");
  // A minus needs a digit other than 0 behind it: -0.001 under "####0.00" has to lose its sign.
  if (start == 1)
    MORVATH_FUZZ_CHECK(out.find_first_of("123456789") != std::string::npos, "a format printed minus zero");
  const size_t intDigits = (point == std::string::npos ? out.size() : point) - start;
  MORVATH_FUZZ_CHECK(intDigits >= static_cast<size_t>(shape.requiredIntDigits), "a format dropped a required digit");
  if (point != std::string::npos) {
    const size_t fracDigits = out.size() - point - 1;
    MORVATH_FUZZ_CHECK(fracDigits >= static_cast<size_t>(shape.requiredDecimals) &&
                           fracDigits <= static_cast<size_t>(shape.decimals),
                       "a format printed the wrong number of decimals");
  }
  // Rounded at the last placeholder after being taken to 15 significant digits.
  const long double back = ReadBack(out);
  // Half a unit of the last decimal, plus a relative part for the 15 digits, whose rounding alone
  // can be off by 5e-15 of the value. For 760 with 2 decimals that is 0.005 and about 4.6e-12.
  const long double tolerance = 0.5L * std::pow(10.0L, -shape.decimals) * (1 + 1e-12L) + std::fabs(value) * 6e-15L;
  // Prints the numbers first, because the check's own message is a fixed text. Written as a
  // negated <= so that a NaN counts as a miss.
  if (!(std::fabs(back - value) <= tolerance))
    std::fprintf(stderr, "%.17g as \"%s\": \"%s\"\n", value, std::string(pattern).c_str(), out.c_str());
  MORVATH_FUZZ_CHECK(std::fabs(back - value) <= tolerance, "a formatted number does not read back as its value");
}

void CheckDouble(double value) {
  for (const char* pattern : kPatterns) CheckFormat(value, pattern);
  const std::string plain = PlainNumber(value);
  const std::string signed_ = SignedNumber(value);
  // This alone would let a positive number through without its leading blank; the next check on
  // the first character catches that. Both also cover NaN and the infinities, which leave only
  // afterwards.
  MORVATH_FUZZ_CHECK(signed_ == plain || signed_ == " " + plain, "SignedNumber is not PlainNumber with a sign place");
  MORVATH_FUZZ_CHECK(signed_[0] == ' ' || signed_[0] == '-', "SignedNumber has no sign place");
  if (!std::isfinite(value)) return;
  MORVATH_FUZZ_CHECK(IsWholeNumber(plain), "PlainNumber wrote a text that does not read as a number");
  const long double back = ReadBack(plain);
  // Near zero the relative part shrinks to nothing, so two of the smallest subnormals are allowed
  // on top.
  const long double tolerance = std::fabs(value) * 6e-15L + 2.0L * std::numeric_limits<double>::denorm_min();
  if (!(std::fabs(back - value) <= tolerance)) std::fprintf(stderr, "%.17g: \"%s\"\n", value, plain.c_str());
  MORVATH_FUZZ_CHECK(std::fabs(back - value) <= tolerance, "PlainNumber does not read back as its value");
  double library = 0;
  if (LibraryValue(plain, library) && std::isnormal(library))
    MORVATH_FUZZ_CHECK(TextValue(plain) == library, "TextValue misreads PlainNumber's text");
}

// Values at the edges of the formats: signed zeros, ties such as 99999.995 between 99999.99 and
// 100000.00, 1e15 as the first power of ten with 16 digits, and the ends of the double range.
constexpr double kSpecial[] = {0.0,
                               -0.0,
                               1.0,
                               -1.0,
                               0.5,
                               -0.5,
                               2.5,
                               0.05,
                               0.005,
                               0.00005,
                               1e-5,
                               99999.995,
                               999999.95,
                               1e15,
                               1e16,
                               std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::denorm_min(),
                               -std::numeric_limits<double>::denorm_min(),
                               std::numeric_limits<double>::min(),
                               std::numeric_limits<double>::max(),
                               -std::numeric_limits<double>::max(),
                               1e308,
                               -1e308,
                               1e-308,
                               -273.15,
                               760.0,
                               298.15};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CheckText(text);

  // The doubles: the text's own value, a special value and its neighbours, and the
  // raw bytes taken eight at a time.
  std::vector<double> values{TextValue(text)};
  if (size > 0) {
    // The input's first byte picks the entry: with 29 entries, byte 31 picks index 2, which is
    // 1.0. Adding or moving entries changes what a saved input tests.
    const double special = kSpecial[data[0] % std::size(kSpecial)];
    values.push_back(special);
    values.push_back(std::nextafter(special, std::numeric_limits<double>::infinity()));
    values.push_back(std::nextafter(special, -std::numeric_limits<double>::infinity()));
  }
  // Four values are in the list by now, so at most 16 raw ones follow, from the first 128 bytes. A
  // tail shorter than 8 bytes is ignored.
  for (size_t at = 0; at + sizeof(double) <= size && values.size() < 20; at += sizeof(double)) {
    double raw;
    // Copied because data + at need not be aligned for a double. Any bit pattern can come out, NaN
    // included.
    std::memcpy(&raw, data + at, sizeof raw);
    values.push_back(raw);
  }
  for (double v : values) CheckDouble(v);

  // The text as a pattern of its own: refused or written consistently.
  const std::string_view pattern = text.substr(0, 40);
  try {
    // The first value is the text's own, the last a raw double or, for inputs under 8 bytes, a
    // neighbour of the special value. An empty input has one value, which serves as both.
    CheckFormat(values.front(), pattern);
    CheckFormat(values.back(), pattern);
  } catch (const std::invalid_argument&) {
    // A refusal is justified only by a character other than #, 0 and the point, or by a second
    // point, as in "0.0.0", where the first and last point differ. The empty pattern has neither
    // and must be accepted.
    MORVATH_FUZZ_CHECK(pattern.find_first_not_of("#0.") != std::string_view::npos ||
                           pattern.find('.') != pattern.rfind('.'),
                       "a pattern of placeholders was refused");
  }
  return 0;
}
