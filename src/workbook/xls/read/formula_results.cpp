#include "workbook/xls/read/formula_results.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "workbook/workbook_utf.h"

namespace morvath::xls {
namespace {

constexpr unsigned kFormula = 0x0006, kString = 0x0207, kContinue = 0x003C, kBoundSheet = 0x0085, kEof = 0x000A,
                   kBof = 0x0809;

unsigned U16(std::string_view s, size_t at) {
  return static_cast<unsigned char>(s[at]) | (static_cast<unsigned char>(s[at + 1]) << 8);
}
std::uint32_t U32(std::string_view s, size_t at) {
  return U16(s, at) | (static_cast<std::uint32_t>(U16(s, at + 2)) << 16);
}

struct Rec {
  unsigned type;
  std::string_view data;
};

// Records from pos to the end of their substream (EOF), or to a damaged record.
std::vector<Rec> Substream(std::string_view stream, size_t pos) {
  std::vector<Rec> out;
  while (pos + 4 <= stream.size()) {
    const unsigned type = U16(stream, pos), len = U16(stream, pos + 2);
    if (pos + 4 + len > stream.size()) break;
    out.push_back({type, stream.substr(pos + 4, len)});
    pos += 4 + len;
    if (type == kEof) break;
  }
  return out;
}

// The text of a STRING record with its CONTINUE records: 16-bit count, option byte,
// characters (each continuation opens with a new option byte).
std::optional<std::string> StringResult(const std::vector<Rec>& recs, size_t at) {
  std::string_view d = recs[at].data;
  if (d.size() < 3) return std::nullopt;
  size_t chars = U16(d, 0);
  unsigned flags = static_cast<unsigned char>(d[2]);
  size_t off = 3;
  std::u16string text;
  for (;;) {
    const size_t size = (flags & 1) ? 2 : 1;
    while (chars > 0 && off + size <= d.size()) {
      text.push_back(static_cast<char16_t>(size == 2 ? U16(d, off) : static_cast<unsigned char>(d[off])));
      off += size;
      --chars;
    }
    if (chars == 0) break;
    if (++at >= recs.size() || recs[at].type != kContinue || recs[at].data.empty()) return std::nullopt;
    d = recs[at].data;
    flags = static_cast<unsigned char>(d[0]);
    off = 1;
  }
  return Utf16ToUtf8(text);
}

const char* ErrorText(unsigned code) {
  switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return "#ERROR";
  }
}

void FillSheet(const std::vector<Rec>& recs, Worksheet& sheet) {
  for (size_t i = 0; i < recs.size(); ++i) {
    if (recs[i].type != kFormula || recs[i].data.size() < 14) continue;
    const std::string_view d = recs[i].data;
    const int row = static_cast<int>(U16(d, 0)) + 1, col = static_cast<int>(U16(d, 2)) + 1;
    if (row > kMaxRows || col > kMaxCols || !sheet.Cell(row, col).isEmpty()) continue;
    CellValue value;
    if (U16(d, 12) != 0xFFFF) {
      std::uint64_t bits = U32(d, 6) | (static_cast<std::uint64_t>(U32(d, 10)) << 32);
      const double v = std::bit_cast<double>(bits);
      if (std::isfinite(v)) value = CellValue::Number(v);
    } else {
      switch (static_cast<unsigned char>(d[6])) {
        case 0:  // text, in the STRING record that follows
          for (size_t j = i + 1; j < recs.size() && j <= i + 8; ++j)
            if (recs[j].type == kString) {
              if (auto t = StringResult(recs, j)) value = CellValue::Text(*t);
              break;
            }
          break;
        case 1: value = CellValue::Number(d[8] ? 1 : 0); break;
        case 2: value = CellValue::Text(ErrorText(static_cast<unsigned char>(d[8]))); break;
        default: break;  // empty text
      }
    }
    try {
      sheet.SetCell(row, col, std::move(value));
    } catch (const WorkbookError&) {
      // a result the model cannot hold stays empty
    }
  }
}

}  // namespace

void AddFormulaResults(std::string_view stream, std::vector<Worksheet>& sheets) {
  std::vector<std::uint32_t> offsets;
  for (const Rec& r : Substream(stream, 0))
    if (r.type == kBoundSheet && r.data.size() >= 6 && static_cast<unsigned char>(r.data[5]) == 0)
      offsets.push_back(U32(r.data, 0));
  if (offsets.size() != sheets.size()) return;  // sheets FreeXL and BOUNDSHEET list differently: leave as read
  for (size_t s = 0; s < sheets.size(); ++s) {
    if (offsets[s] + 4 > stream.size() || U16(stream, offsets[s]) != kBof) continue;
    FillSheet(Substream(stream, offsets[s]), sheets[s]);
  }
}

}  // namespace morvath::xls
