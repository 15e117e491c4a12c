#pragma once
// The frame every capture writes into its worksheet: the caption in row 1, the
// condition lines, the list lines, then the results block (a grid copied as texts, or
// numbers at full precision). Each calculator supplies only its own rows.
#include <functional>
#include <string>
#include <vector>

#include "workbook/workbook.h"

namespace morvath {

// A grid as the window shows it: rows 0..rows-1, columns 0..cols-1, each cell's text.
struct GridTexts {
  int rows = 0;
  int cols = 0;
  std::function<std::string(int row, int col)> text;
};

// Writes text into one cell; an empty text leaves the cell empty, as a spreadsheet
// does when it is given "", and the text of a number becomes a number shown as that
// text (NumberShownAs), so that spreadsheet programs can compute with it.
void WriteTextCell(Worksheet& sheet, int row, int col, const std::string& text);

// Lines into column 1 from firstRow down; returns the row after the last line.
int WriteLines(Worksheet& sheet, int firstRow, const std::vector<std::string>& lines);

// Row 1 the caption, rows 2..1+K the K condition lines, rows 2+K..1+K+L the L list
// lines. Returns 2 + K + L, the first row of the results block.
int WriteCaptureHeader(Worksheet& sheet, const std::string& caption, const std::vector<std::string>& conditions,
                       const std::vector<std::string>& listLines);

// The grid cell by cell, grid column outer and grid row inner: grid (r, c) goes to
// sheet row firstRow + r, sheet column firstCol + c.
void WriteGridBlock(Worksheet& sheet, int firstRow, const GridTexts& grid, int firstCol = 1);

// A block of numbers written as one range from (firstRow, firstCol); values[i][j]
// goes to row firstRow + i, column firstCol + j. Every row must be equally long (else
// WorkbookError); an empty block writes nothing.
void WriteNumbersBlock(Worksheet& sheet, int firstRow, int firstCol, const std::vector<std::vector<double>>& values);

// Empties the block of filled cells around (1, 1) so the worksheet can be written
// again from the top.
void ClearCaptureBlock(Worksheet& sheet);

}  // namespace morvath
