#pragma once
// The BIFF8 record stream of an Excel 97 workbook: the content of the "Workbook"
// stream inside the OLE2 compound file.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "workbook/workbook.h"
#include "workbook/xls/write/biff8_write_bytes.h"

namespace morvath::xls {

// Every text of the workbook once, in order of first use; cells refer to it by index.
struct SharedStrings {
  std::vector<std::u16string> texts;
  std::unordered_map<std::string, std::uint32_t> index;  // UTF-8 text -> position
  std::uint32_t uses = 0;                                // text cells in the workbook
};

// The number formats of the workbook's ShownNumber cells, in order of first use. Format
// i is FORMAT record kFirstOwnFormat + i, shown through cell format kFirstOwnXf + i;
// a workbook without them gets neither record.
struct NumberFormats {
  std::vector<std::string> codes;
  std::unordered_map<std::string, std::uint16_t> index;  // code -> position
};
inline constexpr std::uint16_t kFirstOwnFormat = 164;
inline constexpr std::uint16_t kFirstOwnXf = 21;
inline constexpr size_t kMaxOwnFormats = 1000;

// Throws WorkbookError when the workbook cannot be written as BIFF8 (no worksheet, a
// name BIFF8 cannot hold).
std::string Biff8WorkbookStream(const Workbook& book);

// Parts of the stream, one file each.
bool FitsInEightBits(const std::u16string& text);
void AppendUnicode(Bytes& out, const std::u16string& text, bool long_count);
void AppendGlobalsHead(Bytes& out, const NumberFormats& formats);    // BOF up to the cell formats and styles
size_t AppendBoundSheet(Bytes& out, const std::u16string& name);     // position of its offset field
void AppendSharedStrings(Bytes& out, const SharedStrings& strings);  // SST, CONTINUE, EXTSST
void AppendSheet(Bytes& out, const Worksheet& sheet, const SharedStrings& strings, const NumberFormats& formats,
                 bool first);

// Record types.
enum : std::uint16_t {
  kBof = 0x0809,
  kEof = 0x000A,
  kContinue = 0x003C,
  kSst = 0x00FC,
  kExtSst = 0x00FF,
  kBoundSheet = 0x0085,
  kDimensions = 0x0200,
  kWindow2 = 0x023E,
  kLabelSst = 0x00FD,
  kNumber = 0x0203,
  kFilePass = 0x002F,
  kFormat = 0x041E,
  kXf = 0x00E0,
  kFont = 0x0031,
};
// The cell format every cell uses: the first after the 16 style formats ("General").
inline constexpr std::uint16_t kCellXf = 15;

}  // namespace morvath::xls
