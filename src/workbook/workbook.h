#pragma once
// In-memory workbook model: the spreadsheet operations the program relies on. Every
// operation may fail with WorkbookError; a failure changes nothing that earlier
// operations did.
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "cell_table.h"

namespace morvath {

class WorkbookError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// A rectangle of cells, 1-based.
struct CellRegion {
  int top = 1;
  int left = 1;
  int rows = 0;
  int cols = 0;
};

class Worksheet {
public:
  explicit Worksheet(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  CellValue Cell(int row, int col) const;           // throws on row/col < 1
  void SetCell(int row, int col, CellValue value);  // empty value clears the cell

  // Spreadsheet rule: grow from the cell while any non-empty cell touches the
  // rectangle, diagonals included. An empty cell with no neighbours gives 1 x 1.
  CellRegion CurrentRegion(int row, int col) const;
  void Delete(const CellRegion& region);

  // Range(first, last) as a table [1..rows, 1..cols].
  CellTable Range(int top, int left, int bottom, int right) const;
  void SetRange(int top, int left, const std::vector<std::vector<double>>& values);

  // Extent of the used cells (0 when empty), for writers.
  int LastRow() const;
  int LastCol() const;

private:
  friend class Workbook;
  std::string name_;
  std::map<std::pair<int, int>, CellValue> cells_;  // sparse, (row, col)
};

class Workbook {
public:
  // Reads the whole file (.xls; .xlsx and .ods where supported). Throws WorkbookError
  // with a message naming the file when it is missing, not a workbook or damaged.
  static Workbook Attach(const std::string& path);
  // A new workbook of one worksheet named "Sheet1".
  static Workbook Create();

  const std::string& Path() const { return path_; }
  int Count() const { return static_cast<int>(sheets_.size()); }
  Worksheet& ByPosition(int position);              // 1-based, throws
  const Worksheet& ByPosition(int position) const;
  Worksheet& ByName(const std::string& name);       // throws when absent
  const Worksheet& ByName(const std::string& name) const;
  Worksheet& AddAfter(int position);                // new sheet becomes position + 1
  void SetName(int position, const std::string& name);  // throws when taken by another

  // Writes an Excel 97 (BIFF8) workbook to a temporary file beside path and renames it
  // over path only when complete.
  void SaveAs(const std::string& path) const;

private:
  std::string path_;
  std::vector<Worksheet> sheets_;
};

}  // namespace morvath
