// Written .xls files read back by FreeXL (through Attach) and by xlrd, a reader
// nobody here wrote: names, texts, numbers to the last bit, empty cells.
#include <gtest/gtest.h>

#include <fstream>

#include <cstdio>
#include <cstdlib>

#include "io_test_files.h"
#include "workbook/workbook.h"
#include "xls_sample_book.h"

namespace morvath {
namespace {

namespace fs = std::filesystem;
using testing::Bits;
using testing::SameWorkbook;

std::string Hex(const std::string& bytes) {
  static const char* digits = "0123456789abcdef";
  std::string out;
  for (unsigned char b : bytes) {
    out += digits[b >> 4];
    out += digits[b & 15];
  }
  return out;
}

// The listing xls_xlrd_check.py compares xlrd's reading with.
std::string Listing(const Workbook& book) {
  std::string out;
  char bits[17];
  for (int s = 1; s <= book.Count(); ++s) {
    const Worksheet& sheet = book.ByPosition(s);
    out += "S\t" + Hex(sheet.Name()) + "\n";
    for (const auto& [key, value] : sheet.UsedCells()) {
      const std::string where = std::to_string(key.first) + "\t" + std::to_string(key.second) + "\t";
      if (value.isNumber()) {
        std::snprintf(bits, sizeof bits, "%016llx", static_cast<unsigned long long>(Bits(value.number())));
        out += "N\t" + where + bits + "\n";
      } else {
        out += "T\t" + where + Hex(value.text()) + "\n";
      }
    }
  }
  return out;
}

// Saves each workbook and has xlrd check them all in one run.
std::vector<fs::path> ExpectXlrdReads(const std::vector<Workbook>& books, const fs::path& folder) {
  std::vector<fs::path> files;
  std::string command = std::string("\"") + MORVATH_PYTHON3 + "\" \"" + MORVATH_XLRD_CHECK + "\"";
  for (size_t i = 0; i < books.size(); ++i) {
    const fs::path file = folder / ("book" + std::to_string(i) + ".xls");
    const fs::path listing = folder / ("book" + std::to_string(i) + ".txt");
    books[i].SaveAs(file.string());
    testing::WriteAll(listing, Listing(books[i]));
    command += " \"" + file.string() + "\" \"" + listing.string() + "\"";
    files.push_back(file);
  }
  command += " > \"" + (folder / "xlrd.log").string() + "\" 2>&1";
  const int rc = std::system(command.c_str());
  EXPECT_EQ(rc, 0) << testing::ReadAll(folder / "xlrd.log");
  return files;
}

// The same through Attach (FreeXL) too.
void ExpectBothReadersAgree(const std::vector<Workbook>& books, const fs::path& folder) {
  const std::vector<fs::path> files = ExpectXlrdReads(books, folder);
  for (size_t i = 0; i < books.size(); ++i)
    EXPECT_TRUE(SameWorkbook(books[i], Workbook::Attach(files[i].string()))) << "FreeXL, book " << i;
}

TEST(XlsRoundTrip, EveryCellKindReadsBackTheSame) {
  const fs::path folder = testing::ScratchFolder();
  Workbook book = testing::SampleWorkbook();
  ExpectBothReadersAgree({book, Workbook::Create()}, folder);

  const Workbook back = Workbook::Attach((folder / "book0.xls").string());
  EXPECT_EQ(back.Path(), (folder / "book0.xls").string());
  EXPECT_EQ(back.ByPosition(2).Name(), " 2");
  EXPECT_TRUE(back.ByPosition(4).IsEmpty());
  EXPECT_TRUE(back.ByPosition(1).Cell(4, 1).isEmpty());
  EXPECT_EQ(Bits(back.ByPosition(1).Cell(5, 1).number()), Bits(0.1));
  EXPECT_EQ(back.ByPosition(3).Cell(kMaxRows, kMaxCols), CellValue::Text("last cell"));
}

// Strings placed so that the first SST record ends at every offset around a string's
// header and its characters, in both the 8-bit and the UTF-16 form.
TEST(XlsRoundTrip, SharedStringsSplitAcrossContinueRecords) {
  std::vector<Workbook> books;
  const std::string narrow = "a", wide = "\xD0\xB6";
  for (const std::string* first : {&narrow, &wide})
    for (const std::string* next : {&narrow, &wide})
      for (int room = 0; room <= 6; ++room) {
        // The SST record holds 8 bytes of counts, then the first string's 3-byte header.
        const int bytes_per_char = first == &wide ? 2 : 1;
        const int chars = (8224 - 8 - 3 - room) / bytes_per_char;
        Workbook book = Workbook::Create();
        Worksheet& ws = book.ByPosition(1);
        ws.SetCell(1, 1, CellValue::Text(testing::Repeat(*first, chars)));
        ws.SetCell(2, 1, CellValue::Text("b" + testing::Repeat(*next, 5000)));
        ws.SetCell(3, 1, CellValue::Text(*next + "c"));
        books.push_back(std::move(book));
      }
  ExpectBothReadersAgree(books, testing::ScratchFolder());
}

// Excel takes texts of up to 32767 characters; past about 16000 bytes a string covers
// three records, which FreeXL cannot follow. A file Morvath wrote is read by its own
// reader, which follows them; the same file changed by anyone is refused with a clear
// message instead of reading garbage.
TEST(XlsRoundTrip, TextsPastWhatFreeXlTakesAreReadBackOnlyFromMorvathsOwnFiles) {
  Workbook book = Workbook::Create();
  book.ByPosition(1).SetCell(1, 1, CellValue::Text(testing::Repeat("x", kMaxTextLength)));
  book.ByPosition(1).SetCell(2, 1, CellValue::Text(testing::Repeat("\xE2\x98\x83", kMaxTextLength)));
  book.ByPosition(1).SetCell(3, 1, CellValue::Text("after"));
  const fs::path file = ExpectXlrdReads({book}, testing::ScratchFolder()).front();
  const Workbook back = Workbook::Attach(file.string());
  EXPECT_EQ(back.ByPosition(1).UsedCells(), book.ByPosition(1).UsedCells());

  // The author's name changed, as another program's save would: no longer Morvath's
  // own file.
  std::string bytes;
  {
    std::ifstream in(file, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), {});
  }
  const size_t at = bytes.find("Morvath");
  ASSERT_NE(at, std::string::npos);
  bytes[at + 7] = 'X';
  const fs::path changed = file.parent_path() / "changed.xls";
  std::ofstream(changed, std::ios::binary) << bytes;
  try {
    Workbook::Attach(changed.string());
    ADD_FAILURE() << "read a text FreeXL cannot follow";
  } catch (const WorkbookError& e) {
    EXPECT_NE(std::string(e.what()).find(changed.string()), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("too long"), std::string::npos) << e.what();
  }
}

TEST(XlsRoundTrip, SaveReplacesAnEarlierFileAndTakesItsPath) {
  const fs::path file = testing::ScratchFolder() / "results.xls";
  Workbook book = Workbook::Create();
  book.ByPosition(1).SetCell(1, 1, CellValue::Text("first"));
  book.SaveAs(file.string());
  EXPECT_EQ(book.Path(), file.string());
  book.ByPosition(1).SetCell(1, 1, CellValue::Number(2));
  book.SaveAs(file.string());
  EXPECT_EQ(Workbook::Attach(file.string()).ByPosition(1).Cell(1, 1), CellValue::Number(2));
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(file.parent_path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<std::string>{"results.xls"});  // no temporary left behind
}

}  // namespace
}  // namespace morvath
