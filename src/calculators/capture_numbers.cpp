/*
 * Checks the whole table before writing anything, so a single infinity or NaN sends every value
 * through the cell-by-cell path.
 */
#include "calculators/capture_numbers.h"

#include <cmath>

#include "workbook/results/capture_frame.h"

namespace morvath {

void WriteFiniteNumbersBlock(Worksheet& sheet, int firstRow, int firstCol,
                             const std::vector<std::vector<double>>& values) {
  bool allFinite = true;
  for (const auto& row : values)
    for (double v : row) allFinite = allFinite && std::isfinite(v);
  if (allFinite) {
    WriteNumbersBlock(sheet, firstRow, firstCol, values);
    return;
  }
  // Positions come from the indices, so a skipped value leaves a gap and its neighbours do not
  // shift.
  for (size_t r = 0; r < values.size(); ++r)
    for (size_t c = 0; c < values[r].size(); ++c)
      if (std::isfinite(values[r][c]))
        sheet.SetCell(firstRow + static_cast<int>(r), firstCol + static_cast<int>(c), CellValue::Number(values[r][c]));
}

}  // namespace morvath
