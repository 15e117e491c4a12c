#pragma once
// Reading captured worksheets back in the tests.
#include <string>

#include "workbook/workbook.h"

namespace morvath::clitest {

// A text cell's text, "" for any other cell.
inline std::string TextAt(const Worksheet& sheet, int row, int col) {
  const CellValue v = sheet.Cell(row, col);
  return v.isText() ? v.text() : std::string();
}

}  // namespace morvath::clitest
