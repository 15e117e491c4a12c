// Lays out the stream: globals with one BOUNDSHEET per sheet, the shared strings,
// then the sheet substreams, whose start offsets are written back into BOUNDSHEET.
#include "workbook/xls/write/biff8_write.h"

#include "workbook/shown_number.h"
#include "workbook/workbook_utf.h"

namespace morvath::xls {
namespace {

// Walks the sheets in order and gives each distinct text the next free position in texts, while
// uses counts repeats too. Cells "a", "b", "a" give uses 3, two texts, and index 0 for "a" and 1
// for "b".
SharedStrings CollectTexts(const Workbook& book) {
  SharedStrings strings;
  for (int s = 1; s <= book.Count(); ++s)
    for (const auto& [key, value] : book.ByPosition(s).UsedCells()) {
      if (!value.isText() || value.isShownNumber()) continue;
      ++strings.uses;
      if (strings.index.count(value.text())) continue;
      // The model admits only valid UTF-8 of at most kMaxTextLength units.
      strings.index.emplace(value.text(), static_cast<std::uint32_t>(strings.texts.size()));
      // Exactly one entry is pushed for the index just handed out, an empty one if the conversion
      // fails, so later positions never shift.
      strings.texts.push_back(Utf8ToUtf16(value.text()).value_or(std::u16string()));
    }
  return strings;
}

// Collects one code per distinct format, so numbers shown alike share an entry.
NumberFormats CollectFormats(const Workbook& book) {
  NumberFormats formats;
  for (int s = 1; s <= book.Count(); ++s)
    for (const auto& [key, value] : book.ByPosition(s).UsedCells()) {
      if (!value.isShownNumber()) continue;
      std::string code = ShownNumberFormat(value.text());
      if (formats.index.count(code)) continue;
      // Tested only for a code not seen before, so a full table still takes further cells in known
      // formats.
      if (formats.codes.size() == kMaxOwnFormats) throw WorkbookError("the workbook holds too many number formats");
      formats.index.emplace(code, static_cast<std::uint16_t>(formats.codes.size()));
      formats.codes.push_back(std::move(code));
    }
  return formats;
}

}  // namespace

std::string Biff8WorkbookStream(const Workbook& book) {
  if (book.Count() == 0) throw WorkbookError("the workbook has no worksheet");
  std::vector<std::u16string> names;
  for (int s = 1; s <= book.Count(); ++s) {
    const std::string& name = book.ByPosition(s).Name();
    auto wide = Utf8ToUtf16(name);
    // The length is taken after conversion, in UTF-16 units, so a character outside the basic
    // plane counts as two.
    if (!wide || wide->empty() || wide->size() > 255)
      throw WorkbookError("the worksheet name \"" + name + "\" cannot be stored (1 to 255 characters of UTF-8)");
    names.push_back(std::move(*wide));
  }
  const SharedStrings strings = CollectTexts(book);
  const NumberFormats formats = CollectFormats(book);
  if (strings.texts.size() > 8'000'000) throw WorkbookError("the workbook holds too many different texts");

  Bytes out;
  AppendGlobalsHead(out, formats);
  // Stream positions of the offset fields, in sheet order; they stay valid because out only grows.
  std::vector<size_t> offset_fields;
  for (const auto& name : names) offset_fields.push_back(AppendBoundSheet(out, name));
  Bytes country;
  country.U16(1);
  country.U16(1);
  Record(out, 0x008C, country);  // COUNTRY
  AppendSharedStrings(out, strings);
  Record(out, kEof, Bytes());

  for (int s = 1; s <= book.Count(); ++s) {
    if (out.size() > 0xFFFFFFFFu) throw WorkbookError("the workbook is too large for an .xls file");
    // The size before the sheet is appended is its start offset. The check above comes first
    // because the cast would silently cut a larger one.
    out.PatchU32(offset_fields[s - 1], static_cast<std::uint32_t>(out.size()));
    AppendSheet(out, book.ByPosition(s), strings, formats, s == 1);
  }
  // Covers the growth by the last sheet, which the check in the loop never sees.
  if (out.size() > 0xFFFFFFFFu) throw WorkbookError("the workbook is too large for an .xls file");
  return std::move(out.str());
}

}  // namespace morvath::xls
