// The in-memory workbook: current region, delete, ranges, worksheet names, and that a
// failed operation leaves everything as it was.
#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <limits>

#include "workbook/workbook.h"

namespace morvath {
namespace {

// Any non-empty text makes a cell count as filled. An empty one would clear it, so "x" stands in
// wherever only the position matters.
void Put(Worksheet& ws, int row, int col, const char* text = "x") { ws.SetCell(row, col, CellValue::Text(text)); }

// Coordinates count from 1, and expected is top, left, rows, columns. The last two are sizes, not
// a corner: {2, 3, 2, 2} covers rows 2 to 3 and columns 3 to 4.
struct RegionCase {
  const char* what;
  std::vector<std::pair<int, int>> filled;
  int row, col;  // start cell
  CellRegion expected;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// RegionCase. Without it a failing case is printed as raw bytes.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.what; }

// GoogleTest takes only letters, digits and underscores in a case name, and no name twice.
// "anti-diagonal upwards" becomes "anti_diagonal_upwards", so two descriptions must differ in more
// than blanks and punctuation.
std::string CaseName(const ::testing::TestParamInfo<RegionCase>& info) {
  std::string name;
  // std::isalnum is undefined for negative values, which a plain char can hold; hence the cast.
  for (const char* p = info.param.what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  return name;
}

class CurrentRegionTest : public ::testing::TestWithParam<RegionCase> {};

TEST_P(CurrentRegionTest, FollowsTheSpreadsheetRule) {
  const RegionCase& c = GetParam();
  Worksheet ws("s");
  for (auto [r, col] : c.filled) Put(ws, r, col);
  const CellRegion got = ws.CurrentRegion(c.row, c.col);
  EXPECT_EQ(got.top, c.expected.top) << c.what;
  EXPECT_EQ(got.left, c.expected.left) << c.what;
  EXPECT_EQ(got.rows, c.expected.rows) << c.what;
  EXPECT_EQ(got.cols, c.expected.cols) << c.what;
}

// The region grows while a filled cell touches its edge, corners included, and each growth can
// bring new cells into reach. In the case of the eighth column, row 2 widens the region to column
// 9, and only then does (3, 10) touch it, giving 3 rows by 10 columns. An empty start cell still
// counts: from (3, 4) the filled (2, 3) is a diagonal neighbour, so the region spans both. At the
// last row and column the search must not look beyond the sheet, where cell access throws.
INSTANTIATE_TEST_SUITE_P(
    Cases, CurrentRegionTest,
    ::testing::Values(
        RegionCase{"isolated empty cell", {{5, 5}}, 1, 1, {1, 1, 1, 1}},
        RegionCase{"single filled cell", {{1, 1}, {3, 3}}, 1, 1, {1, 1, 1, 1}},
        RegionCase{"an empty row ends the block", {{1, 1}, {1, 2}, {2, 1}, {2, 2}, {4, 1}, {4, 2}}, 1, 1, {1, 1, 2, 2}},
        RegionCase{"columns after the eighth widen it",
                   {{1, 1}, {1, 8}, {2, 1}, {2, 2}, {2, 3}, {2, 4}, {2, 5}, {2, 6}, {2, 7}, {2, 8}, {2, 9}, {3, 10}},
                   1,
                   1,
                   {1, 1, 3, 10}},
        RegionCase{"diagonal neighbour joins", {{1, 1}, {2, 2}, {3, 3}}, 1, 1, {1, 1, 3, 3}},
        RegionCase{"anti-diagonal upwards from the start", {{3, 1}, {2, 2}, {1, 3}}, 3, 1, {1, 1, 3, 3}},
        RegionCase{"empty start cell with a neighbour", {{2, 3}}, 3, 4, {2, 3, 2, 2}},
        RegionCase{"an empty column ends the block", {{1, 1}, {2, 1}, {1, 3}, {2, 3}}, 1, 1, {1, 1, 2, 1}},
        RegionCase{"grows back up and left", {{1, 1}, {2, 2}, {3, 3}, {4, 4}}, 4, 4, {1, 1, 4, 4}},
        RegionCase{"at the last row and column",
                   {{kMaxRows, kMaxCols}, {kMaxRows - 1, kMaxCols - 1}},
                   kMaxRows,
                   kMaxCols,
                   {kMaxRows - 1, kMaxCols - 1, 2, 2}}),
    CaseName);

// 20000 rows of 12 cells make 240000 filled cells, enough for a search that rescans the whole
// block at each growth to become noticeably slow.
TEST(Worksheet, LargeBlockRegionIsFast) {
  Worksheet ws("big");
  std::vector<std::vector<double>> rows(20000, std::vector<double>(12, 1.5));
  ws.SetRange(1, 1, rows);
  const CellRegion r = ws.CurrentRegion(1, 1);
  EXPECT_EQ(r.rows, 20000);
  EXPECT_EQ(r.cols, 12);
}

TEST(Worksheet, CellsHoldTextsNumbersAndEmptyTextClears) {
  Worksheet ws("s");
  // Negative zero compares equal to 0.0, so only signbit can tell that the sign was kept.
  ws.SetCell(2, 3, CellValue::Number(-0.0));
  EXPECT_TRUE(ws.Cell(2, 3).isNumber());
  EXPECT_TRUE(std::signbit(ws.Cell(2, 3).number()));
  ws.SetCell(2, 3, CellValue::Text("abc"));
  EXPECT_EQ(ws.Cell(2, 3), CellValue::Text("abc"));
  // An empty text removes the cell instead of storing a blank one, so the sheet counts as empty
  // again and its last row is 0.
  ws.SetCell(2, 3, CellValue::Text(""));
  EXPECT_TRUE(ws.Cell(2, 3).isEmpty());
  EXPECT_TRUE(ws.IsEmpty());
  EXPECT_EQ(ws.LastRow(), 0);
  // The last row and last column are separate maxima: (7, 2) and (3, 9) give 7 and 9, though (7,
  // 9) itself is empty.
  ws.SetCell(7, 2, CellValue::Number(1));
  ws.SetCell(3, 9, CellValue::Number(1));
  EXPECT_EQ(ws.LastRow(), 7);
  EXPECT_EQ(ws.LastCol(), 9);
}

TEST(Worksheet, RefusedCellWritesChangeNothing) {
  Worksheet ws("s");
  // This 4 is the witness: each refused write below aims at the same cell or outside the sheet,
  // and the last check expects it unchanged.
  ws.SetCell(1, 1, CellValue::Number(4));
  const double inf = std::numeric_limits<double>::infinity();
  EXPECT_THROW(ws.SetCell(1, 1, CellValue::Number(inf)), WorkbookError);
  EXPECT_THROW(ws.SetCell(1, 1, CellValue::Number(std::nan(""))), WorkbookError);
  // In UTF-8 the byte C3 announces a second byte between 80 and BF; 28 is not one, so the text is
  // malformed.
  EXPECT_THROW(ws.SetCell(1, 1, CellValue::Text("\xC3\x28")), WorkbookError);
  EXPECT_THROW(ws.SetCell(1, 1, CellValue::Text(std::string(kMaxTextLength + 1, 'a'))), WorkbookError);
  // The limit is inclusive: a text of exactly kMaxTextLength is accepted, one character more is
  // not.
  EXPECT_NO_THROW(ws.SetCell(1, 2, CellValue::Text(std::string(kMaxTextLength, 'a'))));
  for (auto [r, c] : {std::pair{0, 1}, {1, 0}, {kMaxRows + 1, 1}, {1, kMaxCols + 1}, {-3, -3}}) {
    EXPECT_THROW(ws.SetCell(r, c, CellValue::Number(1)), WorkbookError);
    EXPECT_THROW(ws.Cell(r, c), WorkbookError);
    EXPECT_THROW(ws.CurrentRegion(r, c), WorkbookError);
  }
  EXPECT_EQ(ws.Cell(1, 1), CellValue::Number(4));
}

TEST(Worksheet, RangeReadsTheRectangleFromOne) {
  Worksheet ws("s");
  Put(ws, 2, 2, "a");
  ws.SetCell(3, 4, CellValue::Number(7));
  Put(ws, 9, 9, "outside");
  // The table counts from 1 wherever the rectangle lies: sheet cell (3, 4) is t(3 - 2 + 1, 4 - 2 +
  // 1), that is t(2, 3).
  const CellTable t = ws.Range(2, 2, 3, 4);
  ASSERT_EQ(t.rows(), 2);
  ASSERT_EQ(t.cols(), 3);
  EXPECT_EQ(t(1, 1), CellValue::Text("a"));
  EXPECT_EQ(t(2, 3), CellValue::Number(7));
  EXPECT_TRUE(t(1, 2).isEmpty());
  EXPECT_THROW(ws.Range(3, 1, 2, 1), WorkbookError);
  EXPECT_THROW(ws.Range(1, 1, 1, kMaxCols + 1), WorkbookError);
}

TEST(Worksheet, SetRangeWritesAllOrNothing) {
  Worksheet ws("s");
  Put(ws, 1, 2, "keep");
  ws.SetRange(1, 1, {{1, 2}, {3, 4}});
  EXPECT_EQ(ws.Cell(1, 2), CellValue::Number(2));
  EXPECT_EQ(ws.Cell(2, 1), CellValue::Number(3));
  // A full copy, so that the comparison at the end covers every used cell and not just the ones
  // aimed at.
  const Worksheet before = ws;
  // The first row is valid here, and so is the first number of the next call. Writing before
  // checking the whole input would leave a 9 behind.
  EXPECT_THROW(ws.SetRange(1, 1, {{9, 9}, {9}}), WorkbookError);  // ragged
  EXPECT_THROW(ws.SetRange(1, 1, {{9, std::nan("")}}), WorkbookError);
  EXPECT_THROW(ws.SetRange(kMaxRows, 1, {{9}, {9}}), WorkbookError);  // past the last row
  EXPECT_THROW(ws.SetRange(1, 1, {}), WorkbookError);
  EXPECT_EQ(ws.UsedCells(), before.UsedCells());
}

TEST(Worksheet, DeleteClearsTheRegionOnly) {
  Worksheet ws("s");
  ws.SetRange(1, 1, {{1, 2, 3}, {4, 5, 6}});
  Put(ws, 5, 5, "far");
  Put(ws, 1, 4, "beside");  // joins the block, then is deleted with it
  const CellRegion region = ws.CurrentRegion(1, 1);
  EXPECT_EQ(region.cols, 4);
  ws.Delete(region);
  EXPECT_TRUE(ws.Cell(1, 1).isEmpty());
  EXPECT_TRUE(ws.Cell(2, 3).isEmpty());
  EXPECT_TRUE(ws.Cell(1, 4).isEmpty());
  EXPECT_EQ(ws.Cell(5, 5), CellValue::Text("far"));
  // With the block gone, the start cell is isolated and its region shrinks to that one cell.
  EXPECT_EQ(ws.CurrentRegion(1, 1).rows, 1);
  EXPECT_THROW(ws.Delete(CellRegion{0, 1, 1, 1}), WorkbookError);
  EXPECT_EQ(ws.Cell(5, 5), CellValue::Text("far"));
}

TEST(Workbook, CreateGivesOneSheetAndAddAfterInserts) {
  Workbook book = Workbook::Create();
  ASSERT_EQ(book.Count(), 1);
  EXPECT_EQ(book.ByPosition(1).Name(), "Sheet1");
  // These references are held across the next insertion on purpose; callers may keep a Worksheet&
  // while worksheets are added.
  Worksheet& first = book.ByPosition(1);
  Worksheet& last = book.AddAfter(1);
  EXPECT_EQ(book.Count(), 2);
  EXPECT_EQ(&book.ByPosition(2), &last);
  Worksheet& middle = book.AddAfter(1);
  EXPECT_EQ(&book.ByPosition(2), &middle);
  EXPECT_EQ(&book.ByPosition(3), &last);
  EXPECT_EQ(&book.ByPosition(1), &first);  // addresses survive insertion
  EXPECT_NE(middle.Name(), last.Name());
  // Positions run from 1 to Count(), so with three worksheets both 0 and 4 are refused, and the
  // count stays at 3.
  EXPECT_THROW(book.AddAfter(0), WorkbookError);
  EXPECT_THROW(book.AddAfter(4), WorkbookError);
  EXPECT_THROW(book.ByPosition(4), WorkbookError);
  EXPECT_EQ(book.Count(), 3);
}

TEST(Workbook, NamesAreUniqueAndFollowExcelRules) {
  Workbook book = Workbook::Create();
  book.AddAfter(1);
  book.SetName(1, "1");
  // The leading blank is part of the name: " 2" and "2" are different worksheets to ByName.
  book.SetName(2, " 2");
  EXPECT_EQ(&book.ByName(" 2"), &book.ByPosition(2));
  EXPECT_THROW(book.ByName("2"), WorkbookError);
  EXPECT_THROW(book.SetName(2, "1"), WorkbookError);
  book.SetName(2, " 2");  // its own name again
  book.SetName(1, "Cmpd Data");
  EXPECT_THROW(book.SetName(2, "CMPD DATA"), WorkbookError);  // Excel ignores letter case
  EXPECT_THROW(book.ByName("cmpd data"), WorkbookError);      // lookup is exact
  // Each entry breaks one rule: no name at all, a forbidden character, an apostrophe at either
  // end, or 32 characters where 31 are allowed.
  for (const char* bad :
       {"", "a[b", "a]", "a:b", "a*", "a?", "a/b", "a\\b", "'quoted", "end'", "1234567890123456789012345678901x"})
    EXPECT_THROW(book.SetName(2, bad), WorkbookError) << bad;
  // The accented letter takes two bytes, so this name has 32 bytes but 31 characters; the limit
  // counts characters.
  EXPECT_NO_THROW(book.SetName(2, "123456789012345678901234567890\xC3\xA9"));  // 31, one accented
  EXPECT_EQ(book.ByPosition(1).Name(), "Cmpd Data");
  EXPECT_THROW(book.SetName(3, "x"), WorkbookError);
}

TEST(Workbook, CopiesAreIndependent) {
  Workbook book = Workbook::Create();
  book.ByPosition(1).SetCell(1, 1, CellValue::Number(1));
  // Worksheets are handed out by reference, so if a copy shared them, writing to it would change
  // book as well.
  Workbook copy = book;
  copy.ByPosition(1).SetCell(1, 1, CellValue::Number(2));
  EXPECT_EQ(book.ByPosition(1).Cell(1, 1), CellValue::Number(1));
}

}  // namespace
}  // namespace morvath
