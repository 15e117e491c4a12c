/*
 * Checks which cell values read as a double and that a cell outside the table's block reads as
 * empty.
 */
#include "engine/cell_table.h"

#include <gtest/gtest.h>

namespace morvath {
namespace {

TEST(CellAsDouble, ReadsEmptyNumbersAndNumericTextOnly) {
  EXPECT_EQ(CellAsDouble(CellValue()), 0.0);
  EXPECT_EQ(CellAsDouble(CellValue::Number(-2.5)), -2.5);
  EXPECT_EQ(CellAsDouble(CellValue::Text(" 18.015 ")), 18.015);
  EXPECT_EQ(CellAsDouble(CellValue::Text("1e3")), 1000.0);
  // strtod would accept hex, inf and nan, but here they must be refused, as must 1e999, which
  // overflows a double.
  for (const char* bad : {"", "  ", "abc", "12abc", "0x10", "inf", "nan", "1,5", "1e999", "-1e999"})
    EXPECT_FALSE(CellAsDouble(CellValue::Text(bad)).has_value()) << bad;
}

TEST(CellTable, OutsideTheBlockReadsEmpty) {
  CellTable t(2, 3);
  t.at(2, 3) = CellValue::Text("x");
  EXPECT_TRUE(t(2, 3).isText());
  EXPECT_TRUE(t(0, 1).isEmpty());
  EXPECT_TRUE(t(3, 1).isEmpty());
  EXPECT_TRUE(t(1, 4).isEmpty());
}

}  // namespace
}  // namespace morvath
