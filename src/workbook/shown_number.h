#pragma once
// A capture's text of a number, stored as that number with a number format that shows
// the same text in any spreadsheet program.
#include <optional>
#include <string>

#include "workbook/workbook.h"

namespace morvath {

// A ShownNumber cell when the whole text is a plain decimal number of at most 15
// significant digits ("0.3450000", "25.", ".5", "-12", "1.5E-05"; no blanks, no
// leading zeros, no '+' in front) that its format shows back exactly; else nothing.
std::optional<CellValue> NumberShownAs(const std::string& text);

// The Excel number format code that shows a ShownNumber's value as its text: "0.0000"
// for "0.3450", "0." for "25.", "#.0" for ".5", "0.00E+00" for "1.50E-05", and a
// literal minus in front for the text of a negative zero.
std::string ShownNumberFormat(const std::string& text);

// The value as the format code (one ShownNumberFormat gives) shows it; nothing for a
// code of any other form.
std::optional<std::string> ShowWithFormat(double value, const std::string& code);

}  // namespace morvath
