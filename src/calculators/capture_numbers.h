#pragma once
// The numbers block of a capture, which a worksheet can hold only where they are finite.
#include <vector>

#include "workbook/workbook.h"

namespace morvath {

// values[i][j] into row firstRow + i, column firstCol + j: as one range when every
// value is finite, else cell by cell with the cells of infinities and NaNs left empty.
// Throws WorkbookError.
void WriteFiniteNumbersBlock(Worksheet& sheet, int firstRow, int firstCol,
                             const std::vector<std::vector<double>>& values);

}  // namespace morvath
