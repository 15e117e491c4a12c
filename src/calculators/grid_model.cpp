#include "calculators/grid_model.h"

#include <array>
#include <stdexcept>

#include "calculators/number_text.h"
#include "engine/mixture_state.h"

namespace morvath {

// The fixed counts come last: SetFixedRows(1) would throw while rows_ is still 0. SetCols and
// SetRows could swap places, since SetCols also widens rows that are already there.
GridModel::GridModel() {
  SetCols(2);
  SetRows(2);
  SetFixedRows(1);
  SetFixedCols(1);
}

// The fixed rows set the lower limit: a grid with 2 of them cannot shrink to 1 row until
// SetFixedRows has lowered the count.
void GridModel::SetRows(int rows) {
  if (rows < 0 || rows < fixedRows_)
    throw std::invalid_argument("grid rows " + std::to_string(rows) + " fewer than its " + std::to_string(fixedRows_) +
                                " fixed rows");
  rows_ = rows;
  // The blank row is used only for rows being added and has cols_ cells, which keeps cells_
  // rectangular.
  cells_.resize(static_cast<size_t>(rows), std::vector<std::string>(static_cast<size_t>(cols_)));
  // Shrinking to 3 rows moves a current row of 5 to 2, the new last row. With no rows left it
  // rests at 0.
  if (row_ >= rows_) row_ = rows_ > 0 ? rows_ - 1 : 0;
  Changed();
}

void GridModel::SetCols(int cols) {
  if (cols < 0 || cols < fixedCols_)
    throw std::invalid_argument("grid columns " + std::to_string(cols) + " fewer than its " +
                                std::to_string(fixedCols_) + " fixed columns");
  cols_ = cols;
  for (auto& row : cells_) row.resize(static_cast<size_t>(cols));
  // Added columns start with the default width and left alignment; settings of columns cut off are
  // lost, even if the grid is widened again.
  columns_.resize(static_cast<size_t>(cols));
  if (col_ >= cols_) col_ = cols_ > 0 ? cols_ - 1 : 0;
  Changed();
}

void GridModel::SetFixedRows(int fixedRows) {
  if (fixedRows < 0 || fixedRows > rows_)
    throw std::invalid_argument("grid fixed rows " + std::to_string(fixedRows) + " outside 0.." +
                                std::to_string(rows_));
  fixedRows_ = fixedRows;
  Changed();
}

void GridModel::SetFixedCols(int fixedCols) {
  if (fixedCols < 0 || fixedCols > cols_)
    throw std::invalid_argument("grid fixed columns " + std::to_string(fixedCols) + " outside 0.." +
                                std::to_string(cols_));
  fixedCols_ = fixedCols;
  Changed();
}

void GridModel::CheckRow(int row) const {
  if (row < 0 || row >= rows_)
    throw std::out_of_range("grid row " + std::to_string(row) + " outside 0.." + std::to_string(rows_ - 1));
}

void GridModel::CheckCol(int col) const {
  if (col < 0 || col >= cols_)
    throw std::out_of_range("grid column " + std::to_string(col) + " outside 0.." + std::to_string(cols_ - 1));
}

// Runs after the members are updated, so the handler reads the new values. A handler that calls a
// notifying setter comes back in here.
void GridModel::Changed() const {
  if (onChange_) onChange_();
}

// The reference points into the grid's own storage: a later SetText changes what it shows and a
// resize can leave it dangling, so copy the text to keep it.
const std::string& GridModel::Text(int row, int col) const {
  CheckRow(row);
  CheckCol(col);
  return cells_[static_cast<size_t>(row)][static_cast<size_t>(col)];
}

void GridModel::SetText(int row, int col, std::string text) {
  CheckRow(row);
  CheckCol(col);
  cells_[static_cast<size_t>(row)][static_cast<size_t>(col)] = std::move(text);
  Changed();
}

int GridModel::ColWidth(int col) const {
  CheckCol(col);
  return columns_[static_cast<size_t>(col)].width;
}

void GridModel::SetColWidth(int col, int twips) {
  CheckCol(col);
  if (twips < 0) throw std::invalid_argument("grid column width " + std::to_string(twips) + " below 0");
  columns_[static_cast<size_t>(col)].width = twips;
  Changed();
}

GridAlignment GridModel::ColAlignment(int col) const {
  CheckCol(col);
  return columns_[static_cast<size_t>(col)].cells;
}

void GridModel::SetColAlignment(int col, GridAlignment alignment) {
  CheckCol(col);
  columns_[static_cast<size_t>(col)].cells = alignment;
  Changed();
}

GridAlignment GridModel::FixedAlignment(int col) const {
  CheckCol(col);
  return columns_[static_cast<size_t>(col)].fixed;
}

void GridModel::SetFixedAlignment(int col, GridAlignment alignment) {
  CheckCol(col);
  columns_[static_cast<size_t>(col)].fixed = alignment;
  Changed();
}

// Moving the current cell does not count as a change, so the change handler is not called here or
// in SetCol.
void GridModel::SetRow(int row) {
  CheckRow(row);
  row_ = row;
}

void GridModel::SetCol(int col) {
  CheckCol(col);
  col_ = col;
}

void GridModel::SetVisible(bool visible) {
  visible_ = visible;
  Changed();
}

// Both indices are checked before either is stored, so a bad pick cannot move the current cell
// halfway. The handler takes no arguments and finds the cell through Row() and Col().
void GridModel::Pick(int row, int col) {
  CheckRow(row);
  CheckCol(col);
  row_ = row;
  col_ = col;
  if (onPick_) onPick_();
}

namespace {

constexpr int kStandardCols = 9;

struct StandardColumn {
  const char* heading;
  const char* unit;
};

// The position in this array is the grid column. FillStandardGrid writes its values by the same
// column numbers, so a reordering has to be made in both places.
constexpr std::array<StandardColumn, kStandardCols> kStandardColumns{{
    {"", ""},
    {"Liq Vol", "(Liters)"},
    {"Liq Vol Frac", ""},
    {"Liq Mol Frac", ""},
    {"Pure VapPress", "(mm Hg)"},
    {"Gamma", ""},
    {"Vap Part Press", "(mm Hg)"},
    {"Vap Mol Frac", ""},
    {"Vap Vol Frac", "(as liquid)"},
}};

void CheckCmpdCount(int NumCmpds) {
  if (NumCmpds < 1 || NumCmpds > kMaxCmpds)
    throw std::invalid_argument("number of compounds " + std::to_string(NumCmpds) + " outside 1.." +
                                std::to_string(kMaxCmpds));
}

}  // namespace

void SetupStandardGrid(GridModel& grid, int NumCmpds, VolumeColumn volumes) {
  CheckCmpdCount(NumCmpds);
  grid.SetCols(kStandardCols);
  grid.SetRows(NumCmpds + 2);
  grid.SetFixedRows(2);
  grid.SetFixedCols(1);
  grid.SetColWidth(0, 1600);
  for (int c = 1; c < kStandardCols; ++c) {
    grid.SetColWidth(c, 1200);
    grid.SetFixedAlignment(c, GridAlignment::Centre);
    grid.SetColAlignment(c, GridAlignment::Right);
  }
  for (int c = 0; c < kStandardCols; ++c) {
    grid.SetText(0, c, kStandardColumns[static_cast<size_t>(c)].heading);
    grid.SetText(1, c, kStandardColumns[static_cast<size_t>(c)].unit);
  }
  if (volumes == VolumeColumn::Vapour) {
    grid.SetText(0, 1, "Vap Vol");
    grid.SetText(1, 1, "(L as liquid)");
  }
}

void FillStandardGrid(GridModel& grid, const MixtureState& state, bool saturationVolumes) {
  CheckCmpdCount(state.NumCmpds);
  // A larger grid is accepted, and its surplus rows keep their texts.
  if (grid.Rows() < state.NumCmpds + 2 || grid.Cols() < kStandardCols)
    throw std::out_of_range("grid of " + std::to_string(grid.Rows()) + " x " + std::to_string(grid.Cols()) +
                            " not set up for " + std::to_string(state.NumCmpds) + " compounds");
  grid.SetVisible(true);
  for (int i = 1; i <= state.NumCmpds; ++i) {
    const auto k = static_cast<size_t>(i);
    // Compounds count from 1 and rows 0 and 1 are headings, so compound 1 goes to row 2.
    const int r = i + 1;
    grid.SetText(r, 0, state.Cmpds[k].Name);
    grid.SetText(r, 1, saturationVolumes ? FormatNumber(state.LiqVol[k], "#####0.00") : PlainNumber(state.LiqVol[k]));
    grid.SetText(r, 2, FormatNumber(state.LiqVolFrac[k], "0.0000000"));
    grid.SetText(r, 3, FormatNumber(state.LiqMolFrac[k], "0.0000000"));
    grid.SetText(r, 4, FormatNumber(state.PureVapPress[k], "#####0.00"));
    grid.SetText(r, 5, FormatNumber(state.Gamma[k], "###0.00000"));
    grid.SetText(r, 6, FormatNumber(state.VapPartPress[k], "####0.00"));
    grid.SetText(r, 7, FormatNumber(state.VapMolFrac[k], "0.0000000"));
    grid.SetText(r, 8, FormatNumber(state.VapVolFrac[k], "0.0000000"));
  }
}

}  // namespace morvath
