"""Reads an .xls file with xlrd and compares its worksheets and cells with a listing.

Listing lines, tab-separated: S name-hex | N row col bits-hex | T row col text-hex,
rows and columns from 1, texts as UTF-8 hex, numbers as the 64 bits of the double.
Usage: xls_xlrd_check.py FILE.xls LISTING [FILE.xls LISTING ...]
"""
import struct
import sys

import xlrd


def listing_of(path):
    book = xlrd.open_workbook(path, ragged_rows=True)
    lines = []
    for sheet in book.sheets():
        lines.append("S\t" + sheet.name.encode("utf-8").hex())
        for r in range(sheet.nrows):
            for c in range(sheet.row_len(r)):
                cell = sheet.cell(r, c)
                if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
                    continue
                if cell.ctype == xlrd.XL_CELL_NUMBER:
                    bits = struct.unpack("<Q", struct.pack("<d", cell.value))[0]
                    lines.append("N\t%d\t%d\t%016x" % (r + 1, c + 1, bits))
                elif cell.ctype == xlrd.XL_CELL_TEXT:
                    lines.append("T\t%d\t%d\t%s" % (r + 1, c + 1, cell.value.encode("utf-8").hex()))
                else:
                    lines.append("X\t%d\t%d\t%r" % (r + 1, c + 1, cell.value))
    return lines


def readable(line):
    f = line.split("\t")
    if f[0] == "S":
        return "sheet %r" % bytes.fromhex(f[1]).decode("utf-8")
    if f[0] == "N":
        return "(%s, %s) %r" % (f[1], f[2], struct.unpack("<d", struct.pack("<Q", int(f[3], 16)))[0])
    if f[0] == "T":
        text = bytes.fromhex(f[3]).decode("utf-8")
        return "(%s, %s) %r" % (f[1], f[2], text if len(text) < 60 else text[:60] + "...")
    return line


def check(path, listing):
    got = listing_of(path)
    with open(listing, encoding="ascii") as f:
        want = [line.rstrip("\n") for line in f if line.strip()]
    if got == want:
        return True
    print("%s:" % path)
    shown = 0
    for i in range(max(len(got), len(want))):
        a = want[i] if i < len(want) else "<none>"
        b = got[i] if i < len(got) else "<none>"
        if a != b:
            print("line %d: expected %s, xlrd read %s" % (i + 1, readable(a), readable(b)))
            shown += 1
            if shown == 10:
                break
    print("expected %d lines, xlrd read %d" % (len(want), len(got)))
    return False


def main():
    args = sys.argv[1:]
    if not args or len(args) % 2:
        print(__doc__)
        return 2
    failed = [p for p, l in zip(args[::2], args[1::2]) if not check(p, l)]
    print("xlrd: %d of %d files as expected" % (len(args) // 2 - len(failed), len(args) // 2))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
