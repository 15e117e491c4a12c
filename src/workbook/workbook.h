#pragma once
// In-memory workbook model: the spreadsheet operations the program relies on. Every
// operation may fail with WorkbookError; a failure changes nothing that earlier
// operations did. Texts are UTF-8.
#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/cell_table.h"
#include "engine/refusal.h"

namespace morvath {

class WorkbookError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

// The grid of an Excel 97 worksheet; cells outside it cannot be addressed.
inline constexpr int kMaxRows = 65536;
inline constexpr int kMaxCols = 256;
// Longest text a cell holds and longest worksheet name, in UTF-16 code units.
inline constexpr int kMaxTextLength = 32767;
inline constexpr int kMaxSheetNameLength = 31;

// A rectangle of cells, 1-based.
struct CellRegion {
  int top = 1;
  int left = 1;
  int rows = 0;
  int cols = 0;
  int bottom() const { return top + rows - 1; }
  int right() const { return left + cols - 1; }
};

class Worksheet {
public:
  using CellMap = std::map<std::pair<int, int>, CellValue>;  // (row, col) -> non-empty value

  // The name is taken as given (a file may hold names Excel would refuse); renaming
  // through Workbook::SetName checks it.
  explicit Worksheet(std::string name) : name_(std::move(name)) {}
  const std::string& Name() const { return name_; }

  CellValue Cell(int row, int col) const;
  // An empty value or an empty text clears the cell, as a spreadsheet does. Throws for
  // a cell outside the grid, a number that is not finite, a text that is not UTF-8 or
  // longer than kMaxTextLength.
  void SetCell(int row, int col, CellValue value);

  // Spreadsheet rule: grow from the cell while any non-empty cell touches the
  // rectangle, diagonals included. An empty cell with no neighbours gives 1 x 1.
  CellRegion CurrentRegion(int row, int col) const;
  void Delete(const CellRegion& region);  // clears every cell of the region

  // Range(first, last) as a table [1..rows, 1..cols].
  CellTable Range(int top, int left, int bottom, int right) const;
  // Writes a rectangular array (every row as long as the first) of finite numbers
  // with its first value at (top, left).
  void SetRange(int top, int left, const std::vector<std::vector<double>>& values);

  // Extent of the used cells (0 when empty), for writers.
  int LastRow() const;
  int LastCol() const;
  bool IsEmpty() const { return cells_.empty(); }
  // The non-empty cells in row order, then column order.
  const CellMap& UsedCells() const { return cells_; }
  // Grows with every change of a cell, so that a view can tell whether to read again.
  unsigned long Changes() const { return changes_; }

private:
  friend class Workbook;
  bool Used(int row, int col) const { return cells_.count({row, col}) != 0; }
  bool AnyInRow(int row, int left, int right) const;
  bool AnyInCol(int col, int top, int bottom) const;
  void EraseCell(int row, int col);

  std::string name_;
  CellMap cells_;                         // sparse, (row, col); never holds empty values
  std::set<std::pair<int, int>> by_col_;  // the same cells as (col, row)
  unsigned long changes_ = 0;
};

class Workbook {
public:
  // Reads the whole file: .xls (BIFF5/BIFF8), .xlsx or .ods, told apart by content.
  // Cells come as numbers (booleans 1 or 0), texts, or empty; formula cells as their
  // saved result. Dates are serial day numbers from .xlsx/.ods, texts from .xls (all
  // FreeXL gives). A file Morvath wrote and nobody changed is read exactly, by
  // Morvath's own readers: its numbers shown as texts come back as ShownNumber cells.
  // Throws WorkbookError with a message naming the file when it is
  // missing, not a workbook, encrypted or damaged; the readers run in a child process,
  // so a damaged file cannot crash the program.
  static Workbook Attach(const std::string& path);
  // A new workbook of one worksheet named "Sheet1".
  static Workbook Create();
  // A workbook of the given worksheets (at least one), names as given; for readers.
  static Workbook FromSheets(std::string path, std::vector<Worksheet> sheets);

  // No worksheets: a placeholder; Create() gives a usable new workbook.
  Workbook() = default;
  Workbook(const Workbook& other);
  Workbook& operator=(const Workbook& other);
  Workbook(Workbook&&) noexcept = default;
  Workbook& operator=(Workbook&&) noexcept = default;
  ~Workbook() = default;

  // The file attached or last saved to; empty for a new workbook.
  const std::string& Path() const { return path_; }
  int Count() const { return static_cast<int>(sheets_.size()); }
  // Worksheets keep their address while the workbook lives, also across AddAfter.
  Worksheet& ByPosition(int position);  // 1-based, throws
  const Worksheet& ByPosition(int position) const;
  Worksheet& ByName(const std::string& name);  // exact match; throws when absent
  const Worksheet& ByName(const std::string& name) const;
  int PositionOf(const std::string& name) const;  // 0 when absent
  // A new empty worksheet at position + 1 (after AddAfter(Count()) it is the last),
  // with a free default name "SheetN".
  Worksheet& AddAfter(int position);
  // Throws when another worksheet has the name (compared ignoring letter case, as
  // Excel does) or the name breaks Excel's rules: empty, longer than 31, one of
  // []:*?/\ or an apostrophe at either end.
  void SetName(int position, const std::string& name);

  // Writes an Excel 97 (BIFF8) workbook, or Office Open XML for a path ending in
  // ".xlsx" (in any letter case), to a temporary file beside path and renames it over path only when
  // complete, under the lock of path (FileLock); on failure an existing file at path is
  // untouched. The file keeps the mode, owner and group of the one it replaces. On
  // success Path() becomes path.
  void SaveAs(const std::string& path) const;

private:
  int CheckedIndex(int position) const;

  mutable std::string path_;
  std::vector<std::unique_ptr<Worksheet>> sheets_;
};

// True for a file name that SaveAs writes as Office Open XML: one ending in ".xlsx",
// letter case ignored.
bool IsXlsxName(const std::string& path);
// True for a file name ending in ".xls", letter case ignored.
bool IsXlsName(const std::string& path);

// Why name cannot be a worksheet name, if it cannot.
std::optional<Refusal> SheetNameProblem(const std::string& name);

}  // namespace morvath
