// The frame of a capture: caption, condition lines, list lines and the results block
// land in the rows and columns the calculators rely on.
#include <gtest/gtest.h>

#include <cmath>

#include "workbook/results/capture_frame.h"

namespace morvath {
namespace {

// Each text spells its own grid indexes, counted from 0, so a cell that lands in the wrong place
// shows where it came from.
std::string GridText(int r, int c) { return r == 0 && c == 0 ? "" : std::to_string(r) + "," + std::to_string(c); }

TEST(CaptureFrame, VapourPressureOfTwoCompoundsWithThreeListLines) {
  Worksheet sheet("1");
  const int blockRow = WriteCaptureHeader(sheet, "Vapor Pressure Calculator (UNIFAC)", {"Temperature = 25. C"},
                                          {"Total Pressure 31.87 mm Hg", "OK", "third"});
  // One caption, one condition and three list lines fill rows 1 to 5, so the block starts at row
  // 6.
  EXPECT_EQ(blockRow, 6);
  // Grid cell (r, c) lands in row 6 + r, column 1 + c: the last one, (3, 8), is in row 9, column
  // 9.
  WriteGridBlock(sheet, blockRow, GridTexts{4, 9, GridText});

  EXPECT_EQ(sheet.Cell(1, 1), CellValue::Text("Vapor Pressure Calculator (UNIFAC)"));
  EXPECT_EQ(sheet.Cell(2, 1), CellValue::Text("Temperature = 25. C"));
  EXPECT_EQ(sheet.Cell(3, 1), CellValue::Text("Total Pressure 31.87 mm Hg"));
  EXPECT_EQ(sheet.Cell(5, 1), CellValue::Text("third"));
  EXPECT_EQ(sheet.Cell(6, 1), CellValue());  // the grid's empty corner stays an empty cell
  EXPECT_EQ(sheet.Cell(6, 2), CellValue::Text("0,1"));
  EXPECT_EQ(sheet.Cell(9, 1), CellValue::Text("3,0"));
  EXPECT_EQ(sheet.Cell(9, 9), CellValue::Text("3,8"));
  // No empty row separates header and block, so the current region of the first cell takes in the
  // whole capture.
  EXPECT_EQ(sheet.CurrentRegion(1, 1).rows, 9);
  EXPECT_EQ(sheet.LastRow(), 9);
  EXPECT_EQ(sheet.LastCol(), 9);
  for (int c = 2; c <= 9; ++c) EXPECT_EQ(sheet.Cell(2, c), CellValue()) << c;
}

TEST(CaptureFrame, NumbersKeepFullPrecisionAndTheBlockCanBeRewritten) {
  Worksheet sheet(" 2");
  const int blockRow = WriteCaptureHeader(sheet, "Distillation", {"Cmpd  1=  Water", "Pressure = 760. mm Hg"}, {});
  // Without list lines the block follows the conditions directly: 1 + 2 + 0 lines, then row 4.
  EXPECT_EQ(blockRow, 4);
  // 0.1 + 0.2 is not the double nearest to 0.3; going through a text of 15 digits would lose the
  // difference.
  const std::vector<std::vector<double>> values = {{1.0 / 3.0, 0.1 + 0.2, -0.0}, {1e-300, 6.02214076e23, 7.0}};
  WriteNumbersBlock(sheet, blockRow, 1, values);
  EXPECT_EQ(sheet.Cell(4, 1), CellValue::Number(1.0 / 3.0));
  EXPECT_EQ(sheet.Cell(4, 2), CellValue::Number(0.1 + 0.2));
  EXPECT_TRUE(std::signbit(sheet.Cell(4, 3).number()));
  EXPECT_EQ(sheet.Cell(5, 1), CellValue::Number(1e-300));
  EXPECT_EQ(sheet.Cell(5, 3), CellValue::Number(7.0));
  // Rows of unequal length are refused.
  EXPECT_THROW(WriteNumbersBlock(sheet, 7, 1, {{1.0, 2.0}, {3.0}}), WorkbookError);

  ClearCaptureBlock(sheet);
  EXPECT_TRUE(sheet.IsEmpty());
}

}  // namespace
}  // namespace morvath
