#pragma once
// Stand-ins for the shell in the database and results tests (settings, messages and
// dialogs from ui_fakes.h; the main window's actions recorded), a temporary folder and
// workbooks made of rows.
#include <string>
#include <utility>
#include <vector>

#include "temp_folder.h"
#include "ui_fakes.h"
#include "workbook/database/compound_database.h"
#include "workbook/workbook.h"

namespace morvath::testing {

// The main window's part of the connect sequence, as a log of what it was asked.
struct RecordedWindow {
  std::vector<std::string> log;
  ConnectActions Actions() {
    return {[this](const std::string& path) { log.push_back("link " + path); }, [this] { log.push_back("fill"); }};
  }
};

// Rows of cells for a worksheet: numbers as numbers, texts as texts, "" left empty.
struct Cell {
  Cell(double v) : value(CellValue::Number(v)) {}
  Cell(int v) : value(CellValue::Number(v)) {}
  Cell(const char* t) : value(*t ? CellValue::Text(t) : CellValue()) {}
  CellValue value;
};
using Rows = std::vector<std::vector<Cell>>;

void PutRows(Worksheet& sheet, const Rows& rows, int firstRow = 1);

// A workbook with the given worksheets, in order.
Workbook MakeBook(const std::vector<std::pair<std::string, Rows>>& sheets);

// A small complete database: "Cmpd Data" with the given compound rows under a heading,
// and one-row "UNIFAC" and "NRTL" blocks marked with tag so tests can tell files apart.
Workbook MakeDatabase(const Rows& compounds, const std::string& tag);

}  // namespace morvath::testing
