// The BIFF8 stream itself, record by record: what lenient readers would forgive but
// Excel needs (record sizes, globals, sheet offsets, dimensions, number records).
#include <gtest/gtest.h>

#include <bit>
#include <map>

#include "workbook/workbook.h"
#include "workbook/xls/write/biff8_write.h"
#include "xls_sample_book.h"

namespace morvath {
namespace {

struct Rec {
  size_t pos;
  unsigned type;
  std::string data;
};

unsigned U16(const std::string& s, size_t at) {
  return static_cast<unsigned char>(s[at]) | static_cast<unsigned char>(s[at + 1]) << 8;
}
std::uint32_t U32(const std::string& s, size_t at) {
  return U16(s, at) | static_cast<std::uint32_t>(U16(s, at + 2)) << 16;
}

std::vector<Rec> Records(const std::string& stream) {
  std::vector<Rec> out;
  for (size_t pos = 0; pos + 4 <= stream.size();) {
    const unsigned len = U16(stream, pos + 2);
    EXPECT_LE(pos + 4 + len, stream.size());
    out.push_back({pos, U16(stream, pos), stream.substr(pos + 4, len)});
    pos += 4 + len;
  }
  return out;
}

TEST(XlsStreamLayout, GlobalsSheetsAndCellsAsExcelWantsThem) {
  const Workbook book = testing::SampleWorkbook();
  const std::string stream = xls::Biff8WorkbookStream(book);
  const std::vector<Rec> recs = Records(stream);
  ASSERT_FALSE(recs.empty());

  // Globals: BOF of a BIFF8 workbook globals substream first, up to its EOF.
  EXPECT_EQ(recs[0].type, 0x0809u);
  EXPECT_EQ(U16(recs[0].data, 0), 0x0600u);
  EXPECT_EQ(U16(recs[0].data, 2), 0x0005u);
  std::map<unsigned, int> globals;
  std::vector<std::uint32_t> sheet_offsets;
  size_t i = 0;
  for (; i < recs.size() && recs[i].type != xls::kEof; ++i) {
    ++globals[recs[i].type];
    if (recs[i].type == 0x0042) {
      EXPECT_EQ(U16(recs[i].data, 0), 1200u);  // CODEPAGE: UTF-16
    }
    if (recs[i].type == xls::kBoundSheet) sheet_offsets.push_back(U32(recs[i].data, 0));
  }
  EXPECT_EQ(globals[0x0031], 5);   // FONT
  EXPECT_EQ(globals[0x00E0], 21);  // XF
  EXPECT_EQ(globals[0x003D], 1);   // WINDOW1
  EXPECT_GE(globals[0x0293], 1);   // STYLE
  EXPECT_EQ(globals[xls::kSst], 1);
  EXPECT_GE(globals[xls::kContinue], 2);
  EXPECT_EQ(globals[xls::kExtSst], 1);
  ASSERT_EQ(sheet_offsets.size(), 4u);

  for (const Rec& r : recs) {
    EXPECT_LE(r.data.size(), xls::kMaxRecordData) << "record " << r.type << " at " << r.pos;
    EXPECT_NE(r.type, 0x027Eu) << "RK loses bits";
    EXPECT_NE(r.type, 0x00BDu) << "MULRK loses bits";
  }

  // Each BOUNDSHEET offset points at a worksheet BOF; its substream has DIMENSIONS
  // before the cells, WINDOW2 after them, and ends in EOF.
  for (int s = 0; s < 4; ++s) {
    const Worksheet& sheet = book.ByPosition(s + 1);
    size_t k = 0;
    while (k < recs.size() && recs[k].pos != sheet_offsets[s]) ++k;
    ASSERT_LT(k, recs.size()) << "sheet " << s << " offset";
    EXPECT_EQ(recs[k].type, 0x0809u);
    EXPECT_EQ(U16(recs[k].data, 2), 0x0010u);
    ASSERT_EQ(recs[k + 1].type, xls::kDimensions);
    const std::string& dims = recs[k + 1].data;
    EXPECT_EQ(U32(dims, 4), static_cast<std::uint32_t>(sheet.LastRow()));  // one past the last row, from 0
    EXPECT_EQ(U16(dims, 10), static_cast<unsigned>(sheet.LastCol()));
    size_t cells = 0;
    size_t j = k + 2;
    for (; recs[j].type == xls::kNumber || recs[j].type == xls::kLabelSst; ++j) {
      ++cells;
      EXPECT_EQ(U16(recs[j].data, 4), xls::kCellXf);
      if (recs[j].type == xls::kNumber) {
        const int row = static_cast<int>(U16(recs[j].data, 0)) + 1, col = static_cast<int>(U16(recs[j].data, 2)) + 1;
        const std::uint64_t bits = U32(recs[j].data, 6) | static_cast<std::uint64_t>(U32(recs[j].data, 10)) << 32;
        EXPECT_EQ(bits, std::bit_cast<std::uint64_t>(sheet.Cell(row, col).number()));
      }
    }
    EXPECT_EQ(cells, sheet.UsedCells().size());
    EXPECT_EQ(recs[j].type, xls::kWindow2);
    EXPECT_EQ(recs[j + 1].type, xls::kEof);
  }
}

}  // namespace
}  // namespace morvath
