"""Reads the bundled cmpds.xls with xlrd and compares it with the tab-separated sources.

usage: cmpds_xlrd_check.py CMPDS.xls DATA_DIR
"""
import csv
import re
import sys

import xlrd


def tsv(path):
    with open(path, newline="", encoding="utf-8") as f:
        return list(csv.reader(f, delimiter="\t"))


def cell(text):
    return float(text) if text else ""


def note(notes_row, ant_tmin):
    """The note a compound's tooltip shows, from its notes.tsv (or notes-first-60.tsv) row."""
    parts = []
    solid = re.match(r"solid at 20 degC \(m\.p\. ([^ ]+) degC", notes_row.get("Density basis", ""))
    if solid:
        parts.append(f"solid below {solid.group(1)} \u00b0C")
    for part in filter(None, notes_row["Notes"].split("; ")):
        solid = re.match(r"solid at 20 degC \(m\.p\. ([^ ]+) degC", part)
        if solid:
            parts.append(f"solid below {solid.group(1)} \u00b0C")
        elif part == "Antoine range starts above 20 degC":
            parts.append(f"Antoine range starts at {ant_tmin} \u00b0C")
        elif part == "name chosen by hand":
            parts.append("CRC name: " + notes_row["CRC name"])
        elif not part.startswith("n- added"):
            parts.append(part.replace("degC", "\u00b0C"))
    return "; ".join(parts)


def main(xls, data):
    book = xlrd.open_workbook(xls)
    problems = []

    def expect(what, got, want):
        if got != want:
            problems.append(f"{what}: {got!r}, expected {want!r}")

    expect("worksheets", book.sheet_names(), ["Cmpd Data", "UNIFAC", "NRTL", "Notes"])

    cmpd = tsv(f"{data}/compounds/cmpd-data.tsv")
    sheet = book.sheet_by_name("Cmpd Data")
    expect("Cmpd Data size", (sheet.nrows, sheet.ncols), (len(cmpd), 8))
    expect("Cmpd Data heading", sheet.row_values(0), cmpd[0])
    for i, row in enumerate(cmpd[1:], 1):
        expect(f"Cmpd Data row {i + 1}", sheet.row_values(i), [row[0]] + [cell(v) for v in row[1:]])

    subgroups = tsv(f"{data}/unifac/subgroups.tsv")[1:]
    sheet = book.sheet_by_name("UNIFAC")
    expect("UNIFAC size", (sheet.nrows, sheet.ncols), (len(cmpd) + 1, 109))
    expect("UNIFAC row 1", sheet.row_values(0), ["Subgroup"] + [float(k) for k in range(1, 109)])
    expect("UNIFAC row 2", sheet.row_values(1), ["Name"] + [s[1] for s in subgroups])
    counts = {}
    for name, k, _, count in tsv(f"{data}/compounds/unifac.tsv")[1:]:
        counts.setdefault(name, {})[int(k)] = float(count)
    for i, row in enumerate(cmpd[1:], 2):
        want = [row[0]] + [counts.get(row[0], {}).get(k, "") for k in range(1, 109)]
        expect(f"UNIFAC row {i + 1}", sheet.row_values(i), want)

    nrtl = tsv(f"{data}/compounds/nrtl.tsv")
    sheet = book.sheet_by_name("NRTL")
    expect("NRTL size", (sheet.nrows, sheet.ncols), (len(nrtl), 5))
    expect("NRTL heading", sheet.row_values(0), nrtl[0])
    for i, row in enumerate(nrtl[1:], 1):
        expect(f"NRTL row {i + 1}", sheet.row_values(i), row[:2] + [cell(v) for v in row[2:]])

    by_name = {}
    for table in ("notes.tsv", "notes-first-60.tsv"):
        notes = tsv(f"{data}/compounds/{table}")
        by_name.update({row[0]: dict(zip(notes[0], row)) for row in notes[1:]})
    want = [["Name", "Note"]]
    for row in cmpd[1:]:
        if row[0] in by_name:
            text = note(by_name[row[0]], row[6])
            if text:
                want.append([row[0], text])
    sheet = book.sheet_by_name("Notes")
    expect("Notes size", (sheet.nrows, sheet.ncols), (len(want), 2))
    for i, row in enumerate(want):
        expect(f"Notes row {i + 1}", sheet.row_values(i), row)

    for p in problems[:20]:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1], sys.argv[2]))
