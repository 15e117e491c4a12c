"""Writes the .xlsx files of the reading tests into FOLDER.

openpyxl.xlsx   written by openpyxl: absolute relationship targets, texts in the cells
ratio-bomb.xlsx one sheet of 80 MB that packs into a few hundred KB
cells-bomb.xlsx 2.4 million cells of varied numbers, packed as usual
named.xlsx      one sheet and a name that refers to it
Usage: make_xlsx_cases.py FOLDER NAME...  (writes the named ones)
"""
import os
import sys
import zipfile

import openpyxl

folder, wanted = sys.argv[1], set(sys.argv[2:])


def openpyxl_book():
    book = openpyxl.Workbook()
    sheet = book.active
    sheet.title = "Cmpd Data"
    sheet["A1"] = "Name"
    sheet["B1"] = 18.015
    sheet["A2"] = "Fish & <Chips> \u0394"
    sheet["B2"] = -46.25
    book.create_sheet(" 2")["B1"] = "B1 only"
    book.save(os.path.join(folder, "openpyxl.xlsx"))

CONTENT_TYPES = ('<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/'
                 '2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.'
                 'relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/'
                 'workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+'
                 'xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-'
                 'officedocument.spreadsheetml.worksheet+xml"/></Types>')
RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/'
        'relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/'
        'relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>')
WORKBOOK = ('<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/'
            '2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet '
            'name="Cmpd Data" sheetId="1" r:id="rId1"/></sheets></workbook>')
WORKBOOK_RELS = ('<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/'
                 'package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/'
                 'officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>')


def one_sheet(name, rows, workbook=WORKBOOK):
    head = ('<?xml version="1.0" encoding="UTF-8"?><worksheet xmlns="http://schemas.openxmlformats.org/'
            'spreadsheetml/2006/main"><sheetData>')
    with zipfile.ZipFile(os.path.join(folder, name), "w", zipfile.ZIP_DEFLATED) as z:
        z.writestr("[Content_Types].xml", CONTENT_TYPES)
        z.writestr("_rels/.rels", RELS)
        z.writestr("xl/workbook.xml", workbook)
        z.writestr("xl/_rels/workbook.xml.rels", WORKBOOK_RELS)
        z.writestr("xl/worksheets/sheet1.xml", head + "".join(rows) + "</sheetData></worksheet>")


if "openpyxl.xlsx" in wanted:
    openpyxl_book()
if "ratio-bomb.xlsx" in wanted:
    one_sheet("ratio-bomb.xlsx", ["<row>" + "<c><v>1</v></c>" * 200 + "</row>"] * 27000)
if "cells-bomb.xlsx" in wanted:
    one_sheet("cells-bomb.xlsx",
              ["<row>" + "".join("<c><v>%d</v></c>" % ((r * 7919 + c * 104729) % 1000003) for c in range(200)) +
               "</row>" for r in range(12000)])
if "named.xlsx" in wanted:
    one_sheet("named.xlsx", ['<row r="1"><c r="A1"><v>1</v></c></row>'],
              WORKBOOK.replace("</sheets>", "</sheets><definedNames><definedName name=\"first\">'Cmpd Data'!$A$1"
                                            "</definedName></definedNames>"))
