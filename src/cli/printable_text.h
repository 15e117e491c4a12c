#pragma once
// Texts for the terminal: names read from a workbook may hold control characters,
// which a terminal would act on (escape sequences); they are shown escaped instead.
#include <string>
#include <string_view>

namespace morvath::cli {

// The text with every control character (U+0000-U+001F, U+007F, U+0080-U+009F) and
// every byte that is not part of valid UTF-8 written as \xHH (bytes) or \u00HH (C1
// characters), the bidirectional controls (U+061C, U+200E, U+200F, U+202A-U+202E,
// U+2066-U+2069) as \uHHHH, and the backslash as "\\", so that the escapes are
// unambiguous.
std::string Printable(std::string_view text);

// Printable of each line of a message of several lines; the line breaks stay.
std::string PrintableLines(std::string_view text);

}  // namespace morvath::cli
