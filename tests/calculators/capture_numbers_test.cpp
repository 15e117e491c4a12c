#include "calculators/capture_numbers.h"

#include <gtest/gtest.h>

#include <limits>

namespace morvath {
namespace {

TEST(WriteFiniteNumbersBlock, WritesFromTheGivenCorner) {
  Worksheet sheet("1");
  WriteFiniteNumbersBlock(sheet, 4, 2, {{1.5, 2}, {3, 4}});
  EXPECT_EQ(sheet.Cell(4, 2), CellValue::Number(1.5));
  EXPECT_EQ(sheet.Cell(5, 3), CellValue::Number(4));
  EXPECT_EQ(sheet.LastRow(), 5);
  EXPECT_EQ(sheet.LastCol(), 3);
}

TEST(WriteFiniteNumbersBlock, LeavesTheCellsOfNonFiniteValuesEmpty) {
  // A worksheet cannot hold an infinity or a NaN; the rest of the block is kept.
  Worksheet sheet("1");
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  WriteFiniteNumbersBlock(sheet, 1, 1, {{1, nan}, {-inf, 4}});
  EXPECT_EQ(sheet.Cell(1, 1), CellValue::Number(1));
  EXPECT_TRUE(sheet.Cell(1, 2).isEmpty());
  EXPECT_TRUE(sheet.Cell(2, 1).isEmpty());
  EXPECT_EQ(sheet.Cell(2, 2), CellValue::Number(4));
}

}  // namespace
}  // namespace morvath
