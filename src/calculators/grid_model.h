#pragma once
// The results grid of a calculator window as plain data: the window logic fills it,
// captures read the texts it shows, and a view displays it. Rows and columns count
// from 0; the first FixedRows() rows and FixedCols() columns are the headings.
#include <functional>
#include <string>
#include <vector>

namespace morvath {

struct MixtureState;

enum class GridAlignment { Left, Right, Centre };

class GridModel {
public:
  static constexpr int kDefaultColWidth = 960;  // twips

  // A new grid has 2 rows, 2 columns, 1 fixed row and 1 fixed column, all empty,
  // and is visible.
  GridModel();

  // Resizing keeps the texts of the cells that remain; new cells are empty. Fixed
  // rows (columns) may not outnumber the rows (columns). Violations throw
  // std::invalid_argument; indices outside the grid throw std::out_of_range.
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  int FixedRows() const { return fixedRows_; }
  int FixedCols() const { return fixedCols_; }
  void SetRows(int rows);
  void SetCols(int cols);
  void SetFixedRows(int fixedRows);
  void SetFixedCols(int fixedCols);

  const std::string& Text(int row, int col) const;
  void SetText(int row, int col, std::string text);

  int ColWidth(int col) const;
  void SetColWidth(int col, int twips);
  // Alignment of a column's data cells, and of its cells in the fixed rows.
  GridAlignment ColAlignment(int col) const;
  void SetColAlignment(int col, GridAlignment alignment);
  GridAlignment FixedAlignment(int col) const;
  void SetFixedAlignment(int col, GridAlignment alignment);

  // The current cell; it stays inside the grid when the grid shrinks.
  int Row() const { return row_; }
  int Col() const { return col_; }
  void SetRow(int row);
  void SetCol(int col);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);

  // The user picked a cell: it becomes the current cell, then the pick handler runs.
  void Pick(int row, int col);
  void SetPickHandler(std::function<void()> handler) { onPick_ = std::move(handler); }
  // Runs after every change of content, shape or visibility, so a view can refresh.
  void SetChangeHandler(std::function<void()> handler) { onChange_ = std::move(handler); }

private:
  struct Column {
    int width = kDefaultColWidth;
    GridAlignment cells = GridAlignment::Left;
    GridAlignment fixed = GridAlignment::Left;
  };

  void CheckRow(int row) const;
  void CheckCol(int col) const;
  void Changed() const;

  int rows_ = 0;
  int cols_ = 0;
  int fixedRows_ = 0;
  int fixedCols_ = 0;
  int row_ = 0;
  int col_ = 0;
  bool visible_ = true;
  std::vector<std::vector<std::string>> cells_;  // [row][col]
  std::vector<Column> columns_;
  std::function<void()> onPick_;
  std::function<void()> onChange_;
};

// What the litres of the first data column are: the liquid's, or (the dew point) the
// vapour's, as the litres of liquid it condenses to.
enum class VolumeColumn { Liquid, Vapour };

// The standard results layout of the vapour pressure, boiling point, saturation and dew
// point calculators: 9 columns, 2 heading rows, the name column, NumCmpds + 2 rows, the
// widths, alignments, headings and units ("Liq Vol" "(Liters)", or "Vap Vol" "(L as
// liquid)" for the vapour's litres). Throws std::invalid_argument unless
// 1 <= NumCmpds <= kMaxCmpds.
void SetupStandardGrid(GridModel& grid, int NumCmpds, VolumeColumn volumes = VolumeColumn::Liquid);

// Makes the grid visible and writes compound i of the state into row i + 1. The
// liquid volume is plain number text, or "#####0.00" for the saturation calculator.
// Throws std::invalid_argument for a state whose NumCmpds is out of range and
// std::out_of_range when the grid was not set up for that many compounds.
void FillStandardGrid(GridModel& grid, const MixtureState& state, bool saturationVolumes);

}  // namespace morvath
