// The seal of Morvath's own .xlsx files: read by Morvath's own parts reader exactly as
// the slower check reads them, and no use once anything of the file changed.
#include "workbook/ods_xlsx/xlsx_seal.h"

#include <gtest/gtest.h>

#include <random>

#include "workbook/ods_xlsx/xlsx_own_reader.h"
#include "workbook/shown_number.h"
#include "workbook/xls/io_test_files.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;

// Texts with what XML and libxlsxwriter escape, numbers of every size and numbers shown
// as texts, over two worksheets with names to escape.
Workbook Awkward() {
  Workbook book = Workbook::Create();
  book.SetName(1, "R&D <\"1\">");
  Worksheet& ws = book.ByPosition(1);
  const char* texts[] = {"a & b < c > d \"q\" 'x'",
                         "\x01 bell\x07 tab\t line\n end\x1F",
                         " lead",
                         "trail ",
                         "_x0041_ stays",
                         "Ünïcödé €"};
  for (int i = 0; i < 6; ++i) ws.SetCell(i + 1, 1, CellValue::Text(texts[i]));
  const char* shown[] = {"0.3450000", "25.", ".5", "-12", "1.5E-05", "-0.0", "123456789012345"};
  for (int i = 0; i < 7; ++i) ws.SetCell(i + 1, 2, *NumberShownAs(shown[i]));
  std::mt19937_64 gen(7);
  std::uniform_real_distribution<double> mantissa(-10, 10);
  std::uniform_int_distribution<int> exponent(-300, 300);
  for (int r = 1; r <= 200; ++r) ws.SetCell(r, 3, CellValue::Number(mantissa(gen) * std::pow(10.0, exponent(gen))));
  book.AddAfter(1);
  book.SetName(2, " 2");
  book.ByPosition(2).SetCell(256, 256, CellValue::Number(1.0 / 3));
  return book;
}

std::string Unsealed(std::string bytes) {
  const size_t end = bytes.rfind("PK\x05\x06");
  bytes.resize(end + 22);
  bytes[end + 20] = bytes[end + 21] = '\0';
  return bytes;
}

TEST(XlsxSeal, TheSealedFileReadsAsTheSlowerCheckReadsIt) {
  const fs::path folder = testing::ScratchFolder();
  const std::string sealed = (folder / "sealed.xlsx").string(), plain = (folder / "plain.xlsx").string();
  Awkward().SaveAs(sealed);
  testing::WriteAll(plain, Unsealed(testing::ReadAll(sealed)));
  const auto fast = ReadSealedXlsx(sealed);
  ASSERT_TRUE(fast);
  EXPECT_FALSE(ReadSealedXlsx(plain));
  const OwnXlsxRead slow = ReadOwnXlsx(plain);
  ASSERT_TRUE(slow.book) << slow.refusal;
  ASSERT_EQ(fast->Count(), 2);
  for (int s = 1; s <= 2; ++s) {
    EXPECT_EQ(fast->ByPosition(s).Name(), slow.book->ByPosition(s).Name());
    // liborcus leaves libxlsxwriter's escapes of control characters (_x0001_) as they are.
    Worksheet::CellMap fastCells = fast->ByPosition(s).UsedCells(), slowCells = slow.book->ByPosition(s).UsedCells();
    fastCells.erase({2, 1});
    slowCells.erase({2, 1});
    EXPECT_EQ(fastCells, slowCells) << s;
  }
  EXPECT_EQ(fast->ByPosition(1).Cell(2, 1).text(), "\x01 bell\x07 tab\t line\n end\x1F");
  // What was sealed is written again to the same bytes, the document's dates aside.
  fast->SaveAs((folder / "again.xlsx").string());
  EXPECT_EQ(ReadZipParts((folder / "again.xlsx").string()), ReadZipParts(sealed));
}

// A byte changed anywhere, or a seal that does not fit the file: the seal is no use,
// and the slower check judges the file.
TEST(XlsxSeal, AnyChangeBreaksTheSeal) {
  const fs::path folder = testing::ScratchFolder();
  const std::string file = (folder / "sealed.xlsx").string();
  Awkward().SaveAs(file);
  const std::string bytes = testing::ReadAll(file);
  for (const size_t at : {size_t{40}, bytes.size() / 2, bytes.size() - 30, bytes.size() - 1}) {
    std::string changed = bytes;
    changed[at] = static_cast<char>(changed[at] ^ 0x20);
    testing::WriteAll(file, changed);
    EXPECT_FALSE(ReadSealedXlsx(file)) << at;
  }
  testing::WriteAll(file, bytes + "x");
  EXPECT_FALSE(ReadSealedXlsx(file));
}

}  // namespace
}  // namespace morvath
