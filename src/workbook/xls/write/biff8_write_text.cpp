#include "workbook/xls/write/biff8_write.h"

namespace morvath::xls {

bool FitsInEightBits(const std::u16string& text) {
  for (char16_t ch : text)
    if (ch > 0xFF) return false;
  return true;
}

// XLUnicodeString (16-bit count) or ShortXLUnicodeString (8-bit count): Latin-1 texts
// are stored one byte a character, all others as UTF-16LE.
void AppendUnicode(Bytes& out, const std::u16string& text, bool long_count) {
  if (long_count)
    out.U16(static_cast<std::uint16_t>(text.size()));
  else
    out.U8(static_cast<std::uint8_t>(text.size()));
  const bool narrow = FitsInEightBits(text);
  out.U8(narrow ? 0x00 : 0x01);
  for (char16_t ch : text) {
    if (narrow)
      out.U8(static_cast<std::uint8_t>(ch));
    else
      out.U16(ch);
  }
}

}  // namespace morvath::xls
