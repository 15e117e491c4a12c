#pragma once
// An .xlsx file Morvath wrote carries, as its zip comment, a digest of its own bytes and
// one of the cells it holds as they read back. A file whose bytes still match is read
// by a reader of Morvath's own parts in a fraction of the time liborcus and a second
// writing take, which is what told such a file before (and still tells the files
// written without a seal); a capture appended to a results file of a thousand
// worksheets thus costs one writing, not two and a full reading.
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/refusal.h"
#include "workbook/workbook.h"

namespace morvath {

// Every part of a zip file but the document's dates (docProps/core.xml), which change
// at every save; nothing for a file that cannot be read as a zip file.
using ZipParts = std::map<std::string, std::vector<unsigned char>>;
std::optional<ZipParts> ReadZipParts(const std::string& path);

// (row, col) from 1 of a cell reference such as "B10"; nothing for another form.
std::optional<std::pair<int, int>> XlsxCellAt(std::string_view ref);

// Adds the seal to the .xlsx file that WriteXlsxFile just wrote of book.
std::optional<Refusal> SealXlsxFile(const Workbook& book, const std::string& file);

// The workbook of a sealed file whose bytes and cells both match their digests;
// nothing for any other file (which the slower check then judges).
std::optional<Workbook> ReadSealedXlsx(const std::string& path);

}  // namespace morvath
