// Workbook globals: the fixed records every BIFF8 reader expects before the sheets.
#include "workbook/xls/write/biff8_write.h"

namespace morvath::xls {
namespace {

void Small(Bytes& out, std::uint16_t type, std::uint16_t value) {
  Bytes p;
  p.U16(value);
  Record(out, type, p);
}

void Empty(Bytes& out, std::uint16_t type) { Record(out, type, Bytes()); }

// Arial 10 pt, regular, automatic colour.
void Font(Bytes& out) {
  Bytes p;
  p.U16(200);     // height in twips
  p.U16(0);       // attributes
  p.U16(0x7FFF);  // colour: window text
  p.U16(400);     // weight: normal
  p.U16(0);       // no super- or subscript
  p.U8(0);        // no underline
  p.U8(0);        // family
  p.U8(0);        // character set: ANSI
  p.U8(0);
  AppendUnicode(p, u"Arial", false);
  Record(out, kFont, p);
}

void Format(Bytes& out, std::uint16_t index, const std::string& code) {
  Bytes p;
  p.U16(index);
  std::u16string wide(code.begin(), code.end());  // format codes are ASCII
  AppendUnicode(p, wide, true);
  Record(out, kFormat, p);
}

// Extended format: font, number format, style flags and the "attributes used" bits;
// alignment bottom, no borders, pattern colours automatic.
void Xf(Bytes& out, std::uint16_t font, std::uint16_t format, bool style, std::uint8_t used) {
  Bytes p;
  p.U16(font);
  p.U16(format);
  p.U16(style ? 0xFFF5 : 0x0001);  // style: locked, style bit, parent 0xFFF; cell: locked, parent 0
  p.U8(0x20);                      // vertical alignment bottom
  p.U8(0);
  p.U8(0);
  p.U8(used);
  p.U32(0);
  p.U32(0);
  p.U16(0x20C0);
  Record(out, kXf, p);
}

void BuiltInStyle(Bytes& out, std::uint16_t xf, std::uint8_t style) {
  Bytes p;
  p.U16(static_cast<std::uint16_t>(0x8000 | xf));
  p.U8(style);
  p.U8(0xFF);
  Record(out, 0x0293, p);
}

}  // namespace

void AppendGlobalsHead(Bytes& out, const NumberFormats& formats) {
  Bytes bof;
  bof.U16(0x0600);  // BIFF8
  bof.U16(0x0005);  // workbook globals
  bof.U16(0x0DBB);  // build
  bof.U16(0x07CC);  // year
  bof.U32(0);
  bof.U32(6);  // lowest BIFF version that reads it
  Record(out, kBof, bof);

  Small(out, 0x00E1, 1200);  // INTERFACEHDR
  Small(out, 0x00C1, 0);     // MMS
  Empty(out, 0x00E2);        // INTERFACEEND
  Bytes access;              // WRITEACCESS: user name, blank-padded to 112 bytes
  AppendUnicode(access, u"Morvath", true);
  while (access.size() < 112) access.U8(0x20);
  Record(out, 0x005C, access);
  Small(out, 0x0042, 1200);  // CODEPAGE: UTF-16
  Small(out, 0x0161, 0);     // DSF
  Small(out, 0x0019, 0);     // WINDOWPROTECT
  Small(out, 0x0012, 0);     // PROTECT
  Small(out, 0x0013, 0);     // PASSWORD (none)

  Bytes window;  // WINDOW1
  window.U16(0x0168);
  window.U16(0x001E);
  window.U16(0x3A5C);
  window.U16(0x2328);
  window.U16(0x0038);  // scroll bars and sheet tabs shown
  window.U16(0);       // active sheet
  window.U16(0);       // first tab shown
  window.U16(1);       // selected tabs
  window.U16(0x0258);  // tab bar width ratio
  Record(out, 0x003D, window);

  Small(out, 0x0040, 0);  // BACKUP
  Small(out, 0x008D, 0);  // HIDEOBJ
  Small(out, 0x0022, 0);  // DATEMODE: 1900
  Small(out, 0x000E, 1);  // PRECISION: as stored
  Small(out, 0x00DA, 0);  // BOOKBOOL

  // Readers skip font index 4, so five records give fonts 0, 1, 2, 3 and 5.
  for (int i = 0; i < 5; ++i) Font(out);
  for (size_t i = 0; i < formats.codes.size(); ++i)
    Format(out, static_cast<std::uint16_t>(kFirstOwnFormat + i), formats.codes[i]);

  // 16 style formats (0: Normal, 1-14: outline levels), the cell format 15, and the
  // style formats of the built-in Comma, Comma [0], Currency, Currency [0], Percent.
  Xf(out, 0, 0, true, 0x00);
  static constexpr std::uint16_t kOutlineFonts[14] = {1, 1, 2, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  for (std::uint16_t font : kOutlineFonts) Xf(out, font, 0, true, 0xF4);
  Xf(out, 0, 0, false, 0x00);
  static constexpr std::uint16_t kStyleFormats[5] = {0x2B, 0x29, 0x2C, 0x2A, 0x09};
  for (std::uint16_t format : kStyleFormats) Xf(out, 1, format, true, 0xF8);
  // One cell format per number format, which differs from its style in that alone.
  for (size_t i = 0; i < formats.codes.size(); ++i)
    Xf(out, 0, static_cast<std::uint16_t>(kFirstOwnFormat + i), false, 0x04);

  static constexpr std::uint8_t kBuiltIns[5] = {3, 6, 4, 7, 5};
  for (int i = 0; i < 5; ++i) BuiltInStyle(out, static_cast<std::uint16_t>(16 + i), kBuiltIns[i]);
  BuiltInStyle(out, 0, 0);  // Normal

  Small(out, 0x0160, 1);  // USESELFS
}

size_t AppendBoundSheet(Bytes& out, const std::u16string& name) {
  Bytes p;
  p.U32(0);  // stream offset of the sheet's BOF, patched after layout
  p.U8(0);   // visible
  p.U8(0);   // worksheet
  AppendUnicode(p, name, false);
  const size_t field = out.size() + 4;
  Record(out, kBoundSheet, p);
  return field;
}

}  // namespace morvath::xls
