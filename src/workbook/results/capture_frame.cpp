/*
 * Lays a capture out in a worksheet from the top down. The line writers return the first row below
 * what they wrote, and that row becomes the start of the next part. Texts go cell by cell through
 * one function that chooses between empty, number and text, while a block of numbers goes in as a
 * single range.
 */
#include "workbook/results/capture_frame.h"

#include "workbook/shown_number.h"

namespace morvath {

void WriteTextCell(Worksheet& sheet, int row, int col, const std::string& text) {
  if (text.empty()) {
    sheet.SetCell(row, col, CellValue());
    return;
  }
  auto number = NumberShownAs(text);
  sheet.SetCell(row, col, number ? std::move(*number) : CellValue::Text(text));
}

int WriteLines(Worksheet& sheet, int firstRow, const std::vector<std::string>& lines) {
  int row = firstRow;
  // An empty line still takes up its row, so the row count depends only on the number of lines.
  for (const std::string& line : lines) WriteTextCell(sheet, row++, 1, line);
  return row;
}

int WriteCaptureHeader(Worksheet& sheet, const std::string& caption, const std::vector<std::string>& conditions,
                       const std::vector<std::string>& listLines) {
  WriteTextCell(sheet, 1, 1, caption);
  // With 2 conditions and 3 list lines, the list starts at row 4 and the function returns 7.
  const int listRow = WriteLines(sheet, 2, conditions);
  return WriteLines(sheet, listRow, listLines);
}

void WriteGridBlock(Worksheet& sheet, int firstRow, const GridTexts& grid, int firstCol) {
  if (!grid.text) return;
  for (int c = 0; c < grid.cols; ++c)
    for (int r = 0; r < grid.rows; ++r) WriteTextCell(sheet, firstRow + r, firstCol + c, grid.text(r, c));
}

void WriteNumbersBlock(Worksheet& sheet, int firstRow, int firstCol, const std::vector<std::vector<double>>& values) {
  if (values.empty() || values.front().empty()) return;
  sheet.SetRange(firstRow, firstCol, values);  // refuses rows of unequal length
}

void ClearCaptureBlock(Worksheet& sheet) { sheet.Delete(sheet.CurrentRegion(1, 1)); }

}  // namespace morvath
