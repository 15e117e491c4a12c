"""Prints every cell of an .xls workbook, one line a cell: sheet, row, column, type, value."""
import sys

import xlrd

book = xlrd.open_workbook(sys.argv[1])
for sheet in book.sheets():
    for r in range(sheet.nrows):
        for c in range(sheet.ncols):
            cell = sheet.cell(r, c)
            if cell.ctype == xlrd.XL_CELL_EMPTY:
                continue
            value = repr(cell.value) if cell.ctype == xlrd.XL_CELL_NUMBER else cell.value
            print(f"{sheet.name!r}\t{r + 1}\t{c + 1}\t{cell.ctype}\t{value}")
