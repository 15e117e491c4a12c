#pragma once
// UTF-8 <-> UTF-16 for cell texts and worksheet names: the model holds UTF-8, Excel
// counts and stores UTF-16 code units.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace morvath {

// The UTF-16 form of a UTF-8 text, or nothing when the text is not valid UTF-8
// (overlong forms, surrogates and values above U+10FFFF are invalid).
std::optional<std::u16string> Utf8ToUtf16(std::string_view text);
// Unpaired surrogates become U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace morvath
