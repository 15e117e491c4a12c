// Compounds as the main window takes them from "Cmpd Data": the drop-down names,
// lookup by name, the copy into CmpdRecord and what makes a compound unusable.
#include <gtest/gtest.h>

#include "support/database_fakes.h"
#include "workbook/database/compound_database.h"
#include "workbook/database/compound_rows.h"

namespace morvath {
namespace {

using testing::Rows;

// Goes through a workbook and ReadSheetBlock instead of filling a table by hand, so the tests see
// what the program would read. The heading is row 1, which puts compounds[0] in row 2.
CellTable CmpdTable(const Rows& compounds) {
  return ReadSheetBlock(testing::MakeDatabase(compounds, "t"), kCmpdSheetName);
}

// These become rows 2 to 5. The two "Water" rows differ in their values, so a molecular weight of
// 18.015 or 18.0 tells which one was taken; the last row differs from them in case.
const Rows kDuplicates = {
    {"Water", 18.015, 0.9982, 7.990737, 1687.537, 230.17, 0.05, 200.05},
    {"Ethanol", 46.069, 0.7893, 8.211847, 1648.22, 230.918, 3.35, 96.39},
    {"Water", 18.0, 1.0, 8.0, 1700.0, 231.0, "", ""},
    {"water", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0},
};

TEST(CompoundRows, NamesListEveryRowInSheetOrderWithDuplicates) {
  EXPECT_EQ(CompoundNames(CmpdTable(kDuplicates)), (std::vector<std::string>{"Water", "Ethanol", "Water", "water"}));
}

TEST(CompoundRows, LookupIsExactAndTheLastMatchWins) {
  const CellTable sheet = CmpdTable(kDuplicates);
  // "Water" stands in rows 2 and 4 and gives 4. A different case or a trailing space is no match,
  // and neither is the heading "Name", though it is in row 1; 0 means not found.
  const std::pair<const char*, int> cases[] = {{"Water", 4}, {"water", 5},    {"Ethanol", 3},
                                               {"WATER", 0}, {"Ethanol ", 0}, {"Name", 0}};
  for (auto [name, row] : cases) EXPECT_EQ(FindCompoundRow(sheet, name), row) << name;
}

TEST(CompoundRows, SelectedCompoundsTakeTheLowerDuplicateAndMayRepeat) {
  CmpdList cmpds;
  // Lies beyond the three compounds selected below, so it would survive if the list were only
  // overwritten.
  cmpds[4].Name = "left over";
  // The count of 3 decides how many of the six names are used. The first name goes to cmpds[1].
  EXPECT_EQ(BuildSelectedCompounds(CmpdTable(kDuplicates), {"Water", "Ethanol", "Water", "", "", ""}, 3, cmpds),
            std::nullopt);
  EXPECT_EQ(cmpds[1].Name, "Water");
  EXPECT_EQ(cmpds[1].MolWt, 18.0);
  EXPECT_EQ(cmpds[1].AntB, 1700.0);
  EXPECT_EQ(cmpds[1].AntTmin, 0.0);  // empty cells read 0 and are allowed here
  // The repeated selection gets its own record, again from the lower row.
  EXPECT_EQ(cmpds[3].MolWt, 18.0);
  EXPECT_EQ(cmpds[2].Name, "Ethanol");
  EXPECT_EQ(cmpds[2].Density, 0.7893);
  EXPECT_EQ(cmpds[2].AntTmax, 96.39);
  EXPECT_EQ(cmpds[4].Name, "");  // the list is re-created
}

// One compound row and the message it must give. A row with fewer than eight cells leaves the
// remaining columns empty.
struct UsabilityCase {
  const char* what;
  std::vector<testing::Cell> row;
  const char* message;  // nullptr: usable
};

TEST(CompoundRows, UsabilityOfACopiedRow) {
  // The cases also fix the order of the checks. Text and missing values come before impossible
  // ones: a weight of -18 with density "x" reports column C, and with density 0 it reports missing
  // data. Zero counts as missing, but 1e-300 does not. An empty limit reads as 0, so a minimum of
  // 10 without a maximum is a range that ends before it starts.
  const UsabilityCase cases[] = {
      {"complete", {"A", 18.0, 1.0, 8.0, 1700.0, 231.0, 0.0, 100.0}, nullptr},
      {"empty density", {"A", 18.0, "", 8.0, 1700.0, 231.0, 0.0, 100.0}, "Missing Molecular Data on A"},
      {"zero molecular weight", {"A", 0.0, 1.0, 8.0, 1700.0, 231.0}, "Missing Molecular Data on A"},
      {"AntB and AntC empty", {"A", 18.0, 1.0, 8.0, 1700.0}, "Missing Molecular Data on A"},
      {"range limits may be empty", {"A", 18.0, 1.0, 8.0, 1700.0, 231.0, "", ""}, nullptr},
      {"number written as text", {"A", "18.0", " 1.0 ", 8.0, 1700.0, 231.0}, nullptr},
      {"text density", {"A", 18.0, "heavy", 8.0, 1700.0, 231.0}, "Non-numeric Molecular Data on A (column C)"},
      {"text in the range limit",
       {"A", 18.0, 1.0, 8.0, 1700.0, 231.0, 0.0, "n/a"},
       "Non-numeric Molecular Data on A (column H)"},
      {"first bad column named", {"A", "x", 1.0, 8.0, 1700.0, "y"}, "Non-numeric Molecular Data on A (column B)"},
      {"negative molecular weight", {"A", -18.0, 1.0, 8.0, 1700.0, 231.0}, "Impossible Molecular Data on A (column B)"},
      {"negative density", {"A", 18.0, -1.0, 8.0, 1700.0, 231.0}, "Impossible Molecular Data on A (column C)"},
      {"tiny density is possible", {"A", 18.0, 1e-300, 8.0, 1700.0, 231.0}, nullptr},
      {"range ends before it starts",
       {"A", 18.0, 1.0, 8.0, 1700.0, 231.0, 100.0, 99.9},
       "Impossible Molecular Data on A (columns G and H)"},
      {"range of one temperature", {"A", 18.0, 1.0, 8.0, 1700.0, 231.0, 50.0, 50.0}, nullptr},
      {"only a minimum, above the empty maximum",
       {"A", 18.0, 1.0, 8.0, 1700.0, 231.0, 10.0},
       "Impossible Molecular Data on A (columns G and H)"},
      {"text before an impossible value",
       {"A", -18.0, "x", 8.0, 1700.0, 231.0},
       "Non-numeric Molecular Data on A (column C)"},
      {"missing before an impossible value", {"A", -18.0, 0.0, 8.0, 1700.0, 231.0}, "Missing Molecular Data on A"},
  };
  for (const UsabilityCase& c : cases) {
    const CellTable sheet = CmpdTable({c.row});
    const std::optional<Refusal> expected = c.message ? std::optional(Refusal{c.message}) : std::nullopt;
    EXPECT_EQ(CompoundUsabilityMessage(CopyCompoundRow(sheet, 2)), expected) << c.what;
  }
  // Case 5 is the number written as text: " 1.0 " must arrive as 1.0, spaces and all. The index
  // depends on the order above, so new cases belong after it.
  EXPECT_EQ(CopyCompoundRow(CmpdTable({cases[5].row}), 2).record.Density, 1.0);
}

TEST(CompoundRows, TheFirstUnusableCompoundInSelectionOrderIsReported) {
  const CellTable sheet = CmpdTable({
      {"Good", 18.0, 1.0, 8.0, 1700.0, 231.0},
      {"NoDensity", 18.0, "", 8.0, 1700.0, 231.0},
      {"TextB", 18.0, 1.0, 8.0, "big", 231.0},
  });
  CmpdList cmpds;
  // TextB is below NoDensity in the sheet but was selected before it, and the selection decides
  // which is named.
  EXPECT_EQ(BuildSelectedCompounds(sheet, {"Good", "TextB", "NoDensity", "", "", ""}, 3, cmpds),
            Refusal{"Non-numeric Molecular Data on TextB (column E)"});
  EXPECT_EQ(BuildSelectedCompounds(sheet, {"Good", "NoDensity", "TextB", "", "", ""}, 3, cmpds),
            Refusal{"Missing Molecular Data on NoDensity"});
  // With a count of 1 the second name is not looked at, so its missing density does no harm.
  EXPECT_EQ(BuildSelectedCompounds(sheet, {"Good", "NoDensity", "", "", "", ""}, 1, cmpds), std::nullopt);
}

TEST(CompoundRows, TheFirstImpossibleRowOfTheTableIsFound) {
  // The last two rows do hold impossible values, a density of -1 and a weight of -18, but text or
  // a missing value comes first in each, so they are not reported as impossible.
  const Rows usable = {{"Good", 18.0, 1.0, 8.0, 1700.0, 231.0},
                       {"Text", "x", -1.0, 8.0, 1700.0, 231.0},
                       {"Missing", -18.0, 0.0, 8.0, 1700.0, 231.0}};
  EXPECT_EQ(FirstImpossibleCompound(CmpdTable(usable)), std::nullopt);  // left to the selection
  Rows rows = usable;
  rows.push_back({"Light", 18.0, -0.5, 8.0, 1700.0, 231.0});
  rows.push_back({"Backwards", 18.0, 1.0, 8.0, 1700.0, 231.0, 5.0, 1.0});
  // Both added rows are impossible; the upper one is named.
  EXPECT_EQ(FirstImpossibleCompound(CmpdTable(rows)), Refusal{"Impossible Molecular Data on Light (column C)"});
  // An empty table has nothing to report.
  EXPECT_EQ(FirstImpossibleCompound(CellTable()), std::nullopt);
}

TEST(CompoundRows, TheBlockEndsAtAnEmptyRowAndIgnoresColumnsAfterTheEighth) {
  Workbook book = testing::MakeDatabase({{"A", 18.0, 1.0, 8.0, 1700.0, 231.0, 0.0, 100.0, "note", 99.0},
                                         {"B", 46.0, 0.8, 8.2, 1648.0, 230.0, 3.0, 96.0}},
                                        "t");
  // The two compounds fill rows 2 and 3. Row 4 stays empty, so this row 5 is cut off from the
  // block.
  testing::PutRows(book.ByName(kCmpdSheetName), {{"Hidden", 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0}}, 5);
  const CellTable sheet = ReadSheetBlock(book, kCmpdSheetName);
  EXPECT_EQ(sheet.rows(), 3);
  // The block is as wide as its widest row, ten cells for A, though only the first eight belong to
  // the compound.
  EXPECT_EQ(sheet.cols(), 10);
  EXPECT_EQ(CompoundNames(sheet), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(FindCompoundRow(sheet, "Hidden"), 0);
  const CompoundRowCopy a = CopyCompoundRow(sheet, 2);
  // The text "note" in column 9 does not count as non-numeric data.
  EXPECT_EQ(CompoundUsabilityMessage(a), std::nullopt);
  EXPECT_EQ(a.record.AntTmax, 100.0);
}

}  // namespace
}  // namespace morvath
