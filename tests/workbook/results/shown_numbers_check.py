"""Checks with a reader nobody here wrote that cells are numbers with a number format.

Listing lines, tab-separated: sheet-index row col format-code value-bits-hex, rows and
columns from 1. .xls files are read with xlrd, .xlsx files with openpyxl.
Usage: shown_numbers_check.py FILE LISTING
"""
import struct
import sys


def xls_cells(path):
    import xlrd
    book = xlrd.open_workbook(path, formatting_info=True)

    def cell(s, r, c):
        x = book.sheet_by_index(s).cell(r - 1, c - 1)
        if x.ctype != xlrd.XL_CELL_NUMBER:
            return None, None
        return x.value, book.format_map[book.xf_list[x.xf_index].format_key].format_str
    return cell


def xlsx_cells(path):
    import openpyxl
    book = openpyxl.load_workbook(path)

    def cell(s, r, c):
        x = book.worksheets[s].cell(row=r, column=c)
        if x.data_type != "n" or x.value is None:
            return None, None
        return float(x.value), x.number_format
    return cell


def main():
    path, listing = sys.argv[1], sys.argv[2]
    cell = xlsx_cells(path) if path.endswith(".xlsx") else xls_cells(path)
    bad = 0
    for line in open(listing, encoding="utf-8"):
        s, r, c, code, bits = line.rstrip("\n").split("\t")
        want = struct.unpack("<d", struct.pack("<Q", int(bits, 16)))[0]
        value, fmt = cell(int(s), int(r), int(c))
        if value is None or value != want or fmt != code:
            print("sheet %s (%s, %s): want %r as %r, got %r as %r" % (s, r, c, want, code, value, fmt))
            bad += 1
    sys.exit(1 if bad else 0)


main()
