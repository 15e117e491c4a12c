// One worksheet substream: BOF, DIMENSIONS, the cells, WINDOW2, EOF. Texts are
// LABELSST cells; numbers are NUMBER cells, which keep all 64 bits (RK would not).
#include <algorithm>

#include "workbook/shown_number.h"
#include "workbook/xls/write/biff8_write.h"

namespace morvath::xls {

void AppendSheet(Bytes& out, const Worksheet& sheet, const SharedStrings& strings, const NumberFormats& formats,
                 bool first) {
  Bytes bof;
  bof.U16(0x0600);
  bof.U16(0x0010);  // worksheet
  bof.U16(0x0DBB);
  bof.U16(0x07CC);
  bof.U32(0);
  bof.U32(6);
  Record(out, kBof, bof);

  // Rows and columns from 0; the last ones are "one past" the used cells.
  int first_row = 0, first_col = 0, end_row = 0, end_col = 0;
  if (!sheet.IsEmpty()) {
    first_row = kMaxRows;
    first_col = kMaxCols;
    for (const auto& [key, value] : sheet.UsedCells()) {
      first_row = std::min(first_row, key.first - 1);
      first_col = std::min(first_col, key.second - 1);
      end_row = std::max(end_row, key.first);
      end_col = std::max(end_col, key.second);
    }
  }
  Bytes dims;
  dims.U32(static_cast<std::uint32_t>(first_row));
  dims.U32(static_cast<std::uint32_t>(end_row));
  dims.U16(static_cast<std::uint16_t>(first_col));
  dims.U16(static_cast<std::uint16_t>(end_col));
  dims.U16(0);
  Record(out, kDimensions, dims);

  for (const auto& [key, value] : sheet.UsedCells()) {
    Bytes cell;
    cell.U16(static_cast<std::uint16_t>(key.first - 1));
    cell.U16(static_cast<std::uint16_t>(key.second - 1));
    if (value.isShownNumber()) {
      cell.U16(static_cast<std::uint16_t>(kFirstOwnXf + formats.index.at(ShownNumberFormat(value.text()))));
      cell.F64(value.number());
      Record(out, kNumber, cell);
      continue;
    }
    cell.U16(kCellXf);
    if (value.isNumber()) {
      cell.F64(value.number());
      Record(out, kNumber, cell);
    } else {
      cell.U32(strings.index.at(value.text()));
      Record(out, kLabelSst, cell);
    }
  }

  Bytes window;
  // Grid lines, headers, zeros, default header colour, outline symbols; the first
  // sheet is also selected and shown.
  window.U16(first ? 0x06B6 : 0x00B6);
  window.U16(0);     // top row shown
  window.U16(0);     // left column shown
  window.U16(0x40);  // header colour index
  window.U16(0);
  window.U16(0);  // zoom in page break preview: default
  window.U16(0);  // zoom in normal view: default
  window.U16(0);
  window.U16(0);
  Record(out, kWindow2, window);

  Record(out, kEof, Bytes());
}

}  // namespace morvath::xls
