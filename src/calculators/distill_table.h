#pragma once
// The tables of a distillation: the step table of one shot, the rows sampled from it
// and the rows of a whole run. Every row has the columns -3 .. 3N:
//   -3 pressure (mm Hg), -2 pot temperature (C), -1 distilled volume, 0 pot volume,
//   1..N pot, N+1..2N differential-distillate and 2N+1..3N cumulative-distillate
//   volume fractions.
#include <cstddef>
#include <vector>

namespace morvath {

class DistillTable {
public:
  static constexpr int kFirstCol = -3;

  DistillTable() = default;
  // Rows firstRow .. firstRow + rowCount - 1 for numCmpds compounds, all zero.
  DistillTable(int firstRow, int rowCount, int numCmpds) { Reset(firstRow, rowCount, numCmpds); }

  // Makes the table afresh, all zero; keeps the memory it already holds.
  void Reset(int firstRow, int rowCount, int numCmpds);
  // Appends rowCount zero rows after the last one, keeping the contents.
  void AddRows(int rowCount);

  int FirstRow() const { return firstRow_; }
  int LastRow() const { return firstRow_ + rowCount_ - 1; }
  int RowCount() const { return rowCount_; }
  int NumCmpds() const { return numCmpds_; }
  int LastCol() const { return 3 * numCmpds_; }
  int ColCount() const { return LastCol() - kFirstCol + 1; }

  // Throws std::out_of_range outside the table.
  double& operator()(int row, int col) { return cells_[Index(row, col)]; }
  double operator()(int row, int col) const { return cells_[Index(row, col)]; }

  // Copies every column of row `from` of source into row `to` of this table; both
  // must have the same number of compounds.
  void CopyRow(const DistillTable& source, int from, int to);

private:
  std::size_t Index(int row, int col) const;

  int firstRow_ = 0;
  int rowCount_ = 0;
  int numCmpds_ = 0;
  std::vector<double> cells_;  // row after row, ColCount() values each
};

}  // namespace morvath
