#pragma once
// How the calculators read numbers from field texts and write numbers as texts.
// Nothing here depends on the process locale: the decimal point is always '.'.
#include <string>
#include <string_view>

namespace morvath {

// The numeric value of a text: its longest leading part that forms a number, 0 when
// there is none. Blanks (space, tab, CR, LF) are skipped wherever they stand, so
// " 1 2" reads 12. Grammar of the part read: optional sign, digits with at most one
// point (at least one digit), optional exponent E/e/D/d with optional sign and at
// least one digit; an exponent letter without digits ends the number ("1e" reads 1).
// A value beyond the double range reads as +/-infinity, one too small as 0.
double TextValue(std::string_view text);

// True when the whole text is one number: optional sign, digits with at most one
// point (at least one digit), optional exponent (E/e/D/d, optional sign, digits),
// blanks allowed only before and after. Empty, hex, "inf", "nan" and thousands
// separators are not numbers.
bool IsWholeNumber(std::string_view text);

// The value written with a digit-placeholder pattern of '#', '0' and at most one '.':
// '0' always prints a digit, '#' only a significant one; a point in the pattern is
// always printed. The value is first taken to 15 significant digits, then rounded
// half away from zero at the last placeholder. A value that rounds to zero prints
// without a minus sign. Non-finite values print "inf", "-inf" or "nan".
// Throws std::invalid_argument for a pattern with any other character.
std::string FormatNumber(double value, std::string_view pattern);

// The general conversion: up to 15 significant digits, no trailing zeros or point;
// E notation ("1E-05", "1E+15") below 1E-04 and from 1E+15 in magnitude.
// Non-finite values give "inf", "-inf" or "nan".
std::string PlainNumber(double value);

// A condition's value in a condition line: FormatNumber with the line's pattern where
// that shows the value itself (at its 15 significant digits), else PlainNumber, the
// digits needed to give the value back ("0.001" rather than "0.", "25.37" rather than
// "25.4").
std::string ConditionNumber(double value, std::string_view pattern);

// PlainNumber with a blank in front where a minus sign would stand: " 2", "-2".
std::string SignedNumber(double value);

}  // namespace morvath
