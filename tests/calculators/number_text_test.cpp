#include "calculators/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

namespace morvath {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kDenormMin = std::numeric_limits<double>::denorm_min();

struct ValueCase {
  const char* text;
  double value;
};

// Blanks are skipped even inside a number, so "1 2" is 12 and "1 e 2" is 100. Reading ends at the
// first character that cannot continue the number: "1.2.3" gives 1.2 and "1,5" gives 1. An
// exponent without digits is dropped, so "1e+" is 1, and D serves as an exponent letter like E.
// Text with no leading number gives 0, which is why a caller that must detect bad input needs
// IsWholeNumber.
TEST(TextValue, ReadsTheLongestLeadingNumber) {
  const ValueCase cases[] = {
      {"", 0},
      {"abc", 0},
      {"  12", 12},
      {"12abc", 12},
      {" 25 ", 25},
      {"1 2", 12},
      {"1 e 2", 100},
      {"- 5", -5},
      {"\t3\n", 3},
      {"1.2.3", 1.2},
      {".5", 0.5},
      {"-.5", -0.5},
      {"5.", 5},
      {"-", 0},
      {".", 0},
      {"--5", 0},
      {"+7", 7},
      {"5-", 5},
      {"1e", 1},
      {"1e+", 1},
      {"1E-", 1},
      {"1e3", 1000},
      {"1E-2", 0.01},
      {"2d2", 200},
      {"2.5D-1", 0.25},
      {"1,5", 1},
      {"0x10", 0},
      {"inf", 0},
      {"nan", 0},
      {"2.675", 2.675},
      {"0.1000000000000000055511151231257827", 0.1},
  };
  for (const auto& c : cases) EXPECT_EQ(TextValue(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextValue, BeyondTheDoubleRangeSaturates) {
  EXPECT_EQ(TextValue("1e999"), kInf);
  EXPECT_EQ(TextValue("-1e999"), -kInf);
  // The exponent itself is too long for a 64-bit integer, so it must be capped while it is read
  // rather than overflow.
  EXPECT_EQ(TextValue("1e99999999999999999999"), kInf);
  EXPECT_EQ(TextValue("1e-999"), 0.0);
  EXPECT_EQ(TextValue("0.0001e-330"), 0.0);
  EXPECT_EQ(TextValue("4.9406564584124654e-324"), kDenormMin);
  // Zero and minus zero compare equal, so only the sign bit can show that "-0" is read as plain
  // zero.
  EXPECT_FALSE(std::signbit(TextValue("-0")));
}

// Stricter than TextValue: blanks are accepted around the number but not within it, so "1 2" is
// refused here although TextValue makes 12 of it. A fraction or an exponent is allowed; "whole"
// refers to the text, not to an integer value.
TEST(IsWholeNumber, AcceptsOnlyOneNumberWithBlanksAround) {
  for (const char* yes :
       {"1", " 1 ", "-1", "+1", "1.", ".5", "-0.5", "1.5e3", "1E-3", "2d2", "1e+05", "\t3\t", "0", "00012"})
    EXPECT_TRUE(IsWholeNumber(yes)) << '"' << yes << '"';
  for (const char* no : {"",     "  ",  ".",  "-",    "+",    "1e",  "e5",  "1.2.3", "1 2",   "- 5",
                         "1 e2", "--5", "5-", "0x10", "&H10", "inf", "nan", "1,000", "12abc", "1e2.5"})
    EXPECT_FALSE(IsWholeNumber(no)) << '"' << no << '"';
}

struct FormatCase {
  double value;
  const char* pattern;
  const char* text;
};

// A 0 prints a digit even when it is not significant, a # does not. The point is printed whenever
// the pattern has one, hence "25." and, for 0.001 with "#.##", a bare ".". Once a 0 has appeared
// before the point, the # after it prints too, so 7 with "#0#" is "07". Extra integer digits are
// kept: 123456.789 does not shrink to the four places of "###0.#".
TEST(FormatNumber, PlaceholdersAndPoint) {
  const FormatCase cases[] = {
      {25, "###0.#", "25."},
      {2.27, "###0.#", "2.3"},
      {0.04, "###0.#", "0."},
      {12, "###0.##", "12."},
      {2.5, "###0.##", "2.5"},
      {0.5, "0.0000000", "0.5000000"},
      {1, "0.0000000", "1.0000000"},
      {0.5, "####0.00", "0.50"},
      {0, "#####0.00", "0.00"},
      {1, "###0.00000", "1.00000"},
      {760, "#####0.00000", "760.00000"},
      {1234.5, "######0.#", "1234.5"},
      {123456.789, "###0.#", "123456.8"},
      {0.5, ".##", ".5"},
      {0.001, "#.##", "."},
      {7, "#0#", "07"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(FormatNumber, RoundsTheDecimalDigitsHalfAwayFromZero) {
  const FormatCase cases[] = {
      {2.675, "###0.##", "2.68"},
      {78.005, "####0.00", "78.01"},
      {0.125, "0.00", "0.13"},
      {9.995, "###0.00", "10.00"},
      {99.96, "###0.#", "100."},
      {3.05, "######0.#", "3.1"},
      {13.8745, "####0.00", "13.87"},
      {0.00005, "0.0000", "0.0001"},
      {0.00004, "0.0000", "0.0000"},
      {0.000004, "0.0000", "0.0000"},
      {0.99999999999999994, "0.0000000", "1.0000000"},
      {0.1 + 0.2, "0.0000000000000000", "0.3000000000000000"},
      {1234567890123456789.0, "0", "1234567890123460000"},
      {123456789.123, "####0.00", "123456789.12"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

// The empty text depends on the rounded value, so 0.4 prints nothing while 0.5 becomes 1.
TEST(FormatNumber, IntegerPatternPrintsNothingForZero) {
  const FormatCase cases[] = {
      {0, "####", ""},       {0.4, "####", ""},    {-0.4, "####", ""},   {0.5, "####", "1"},
      {99.6, "####", "100"}, {-3.5, "####", "-4"}, {-10, "####", "-10"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

// The sign is decided after rounding: -0.005 keeps it as "-0.01", but -0.001 rounds to zero and
// loses it.
TEST(FormatNumber, NegativeValues) {
  const FormatCase cases[] = {
      {-2.5, "###0.#", "-2.5"},     {-2.675, "###0.##", "-2.68"},     {-0.005, "####0.00", "-0.01"},
      {-0.001, "####0.00", "0.00"}, {-0.0, "0.0000000", "0.0000000"}, {-kDenormMin, "0.0000000", "0.0000000"},
      {-0.04, "###0.#", "0."},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatNumber(c.value, c.pattern), c.text) << c.value << " with " << c.pattern;
}

TEST(FormatNumber, ExtremeAndNonFiniteValues) {
  // 1e308 has 309 digits before the point, so a small fixed buffer would not hold the result.
  EXPECT_EQ(FormatNumber(1e308, "####"), "1" + std::string(308, '0'));
  EXPECT_EQ(FormatNumber(-1e308, "####0.00"), "-1" + std::string(308, '0') + ".00");
  EXPECT_EQ(FormatNumber(kDenormMin, "0.0000000"), "0.0000000");
  EXPECT_EQ(FormatNumber(kNaN, "####0.00"), "nan");
  EXPECT_EQ(FormatNumber(kInf, "####"), "inf");
  EXPECT_EQ(FormatNumber(-kInf, "0.0000000"), "-inf");
}

TEST(FormatNumber, RefusesUnknownPatterns) {
  for (const char* bad : {"0,00", "0.0.0", "#%", "0.00E+00"})
    EXPECT_THROW(FormatNumber(1, bad), std::invalid_argument) << bad;
}

// Plain notation covers 0.0001 up to fifteen integer digits; outside that range an exponent of at
// least two digits is used. The choice is made after rounding, so 999999999999999.9 becomes 1E+15.
TEST(PlainNumber, FifteenSignificantDigitsShortestForm) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {1.5, "1.5"},
      {3, "3"},
      {100, "100"},
      {0.1 + 0.2, "0.3"},
      {-2.5, "-2.5"},
      {0, "0"},
      {-0.0, "0"},
      {1.0 / 3, "0.333333333333333"},
      {2.0 / 3, "0.666666666666667"},
      {0.0001, "0.0001"},
      {0.000123, "0.000123"},
      {1e-5, "1E-05"},
      {-1e-5, "-1E-05"},
      {1.5e-7, "1.5E-07"},
      {123456789012345, "123456789012345"},
      {12345678901234.5, "12345678901234.5"},
      {1e15, "1E+15"},
      {999999999999999.9, "1E+15"},
      {1e308, "1E+308"},
      {kDenormMin, "4.94065645841247E-324"},
      {kNaN, "nan"},
      {kInf, "inf"},
      {-kInf, "-inf"},
  };
  for (const auto& c : cases) EXPECT_EQ(PlainNumber(c.value), c.text) << c.value;
}

// The line's pattern where it shows the value itself, else the digits that give it back.
TEST(ConditionNumber, ThePatternWhereItShowsTheValueElseItsDigits) {
  const struct {
    double value;
    const char* pattern;
    const char* text;
  } cases[] = {
      {760, "###0.#", "760."},
      {25, "###0.#", "25."},
      {298.15 - 273.15, "###0.#", "25."},
      {0.5, "###0.#", "0.5"},
      {1e12, "####0.#", "1000000000000."},
      {0.001, "###0.#", "0.001"},
      {298.52 - 273.15, "###0.#", "25.37"},
      {-212.041, "###0.#", "-212.041"},
      {1e-30, "####0.#", "1E-30"},
      {kNaN, "###0.#", "nan"},
  };
  for (const auto& c : cases) EXPECT_EQ(ConditionNumber(c.value, c.pattern), c.text) << c.value;
}

TEST(SignedNumber, BlankWhereTheMinusWouldStand) {
  EXPECT_EQ(SignedNumber(2), " 2");
  EXPECT_EQ(SignedNumber(-2), "-2");
  EXPECT_EQ(SignedNumber(0), " 0");
  EXPECT_EQ(SignedNumber(1.5), " 1.5");
  EXPECT_EQ(SignedNumber(-kInf), "-inf");
}

}  // namespace
}  // namespace morvath
