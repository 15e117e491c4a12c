#include "workbook/ods_xlsx/xlsx_own_reader.h"

#include <stdlib.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <string_view>

#include "workbook/ods_xlsx/ods_xlsx_reader.h"
#include "workbook/ods_xlsx/orcus_compat.h"
#include "workbook/ods_xlsx/xlsx_seal.h"
#include "workbook/ods_xlsx/xlsx_write.h"
#include "workbook/shown_number.h"

namespace morvath {
namespace {

// liborcus reads a number's decimal text to within a few units of its last bit, and
// the file is told as Morvath's by writing it again: its numbers are taken from their
// texts exactly, so that they survive any number of appends.
void TakeExactNumbers(Workbook& book, const ZipParts& parts) {
  for (int s = 1; s <= book.Count(); ++s) {
    const auto part = parts.find("xl/worksheets/sheet" + std::to_string(s) + ".xml");
    if (part == parts.end()) continue;
    const std::string_view xml(reinterpret_cast<const char*>(part->second.data()), part->second.size());
    Worksheet& sheet = book.ByPosition(s);
    for (size_t at = 0; (at = xml.find("<c r=\"", at)) != std::string_view::npos;) {
      at += 6;
      const size_t refEnd = xml.find('"', at), tagEnd = xml.find('>', at);
      if (refEnd == std::string_view::npos || tagEnd == std::string_view::npos) break;
      const std::string_view attributes = xml.substr(refEnd, tagEnd - refEnd);
      if (attributes.find(" t=") != std::string_view::npos || xml.compare(tagEnd + 1, 3, "<v>") != 0) continue;
      const size_t begin = tagEnd + 4, end = xml.find("</v>", begin);
      const auto cell = XlsxCellAt(xml.substr(at, refEnd - at));
      double value = 0;
      if (end == std::string_view::npos || !cell ||
          std::from_chars(xml.data() + begin, xml.data() + end, value).ptr != xml.data() + end)
        continue;
      const CellValue old = sheet.Cell(cell->first, cell->second);
      if (old.isNumber()) {
        sheet.SetCell(cell->first, cell->second, CellValue::Number(value));
      } else if (old.isShownNumber()) {
        const std::string code = ShownNumberFormat(old.text());
        const auto shown = ShowWithFormat(value, code);
        sheet.SetCell(cell->first, cell->second,
                      shown && ShownNumberFormat(*shown) == code ? CellValue::ShownNumber(value, *shown)
                                                                 : CellValue::Number(value));
      }
    }
  }
}

}  // namespace

OwnXlsxRead ReadOwnXlsx(const std::string& path) {
  OwnXlsxRead result;
  if (auto sealed = ReadSealedXlsx(path)) {
    result.book = std::move(sealed);
    return result;
  }
  const std::string notOurs = "it is an .xlsx workbook that another program wrote or changed";
  std::optional<Workbook> book;
  try {
    book = ReadZipWorkbook(path, ZipWorkbookKind::Xlsx, true);
  } catch (const WorkbookError&) {
    // The reading meant for Morvath's own files keeps no sheets for names, filters or
    // tables to refer to: a file that has them and reads in full is another program's.
    try {
      ReadZipWorkbook(path, ZipWorkbookKind::Xlsx);
      result.refusal = notOurs;
    } catch (const WorkbookError& e) {
      result.refusal = e.what();
    }
    return result;
  }
  const auto parts = ReadZipParts(path);
  if (!parts) {
    result.refusal = "it is a damaged zip file";
    return result;
  }
  try {
    TakeExactNumbers(*book, *parts);
  } catch (const WorkbookError&) {
    result.refusal = notOurs;
    return result;
  }
  std::error_code ec;
  std::string again = (std::filesystem::temp_directory_path(ec) / "morvath-xlsx-XXXXXX").string();
  const int fd = ::mkstemp(again.data());
  if (fd < 0) {
    result.refusal = "no temporary file can be made to compare it with";
    return result;
  }
  ::close(fd);
  const auto written = WriteXlsxFile(*book, again) ? std::nullopt : ReadZipParts(again);
  ::unlink(again.c_str());
  if (!written || *written != *parts) {
    result.refusal = notOurs;
    return result;
  }
  result.book = std::move(book);
  return result;
}

}  // namespace morvath
