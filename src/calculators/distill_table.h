#pragma once
// The tables of a distillation: the step table of one shot, the rows sampled from it
// and the rows of a whole run. Every row has the columns -3 .. 3N:
//   -3 pressure (mm Hg), -2 pot temperature (C), -1 distilled volume, 0 pot volume,
//   1..N pot, N+1..2N differential-distillate and 2N+1..3N cumulative-distillate
//   volume fractions.
#include <cstddef>
#include <string>
#include <vector>

namespace morvath {

// The three groups of volume fractions, one column per compound each.
enum class FracGroup { Pot, DifDist, CumDist };

class DistillTable {
public:
  static constexpr int kPressureCol = -3;  // mm Hg
  static constexpr int kPotTempCol = -2;   // C
  static constexpr int kDistVolCol = -1;   // total distilled volume
  static constexpr int kPotVolCol = 0;     // total pot volume
  static constexpr int kFirstCol = kPressureCol;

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
  // The column of compound i (1 .. N) in a group of volume fractions.
  int FracCol(FracGroup group, int i) const { return static_cast<int>(group) * numCmpds_ + i; }
  int PotFracCol(int i) const { return FracCol(FracGroup::Pot, i); }
  int DifDistFracCol(int i) const { return FracCol(FracGroup::DifDist, i); }
  int CumDistFracCol(int i) const { return FracCol(FracGroup::CumDist, i); }

  // Throws std::out_of_range outside the table.
  double& operator()(int row, int col) { return cells_[Index(row, col)]; }
  double operator()(int row, int col) const { return cells_[Index(row, col)]; }

  // Copies every column of row `from` of source into row `to` of this table; both
  // must have the same number of compounds.
  void CopyRow(const DistillTable& source, int from, int to);

private:
  // Inline: the integration reads and writes the step table tens of times a step.
  std::size_t Index(int row, int col) const {
    if (row < firstRow_ || row > LastRow() || col < kFirstCol || col > LastCol()) [[unlikely]]
      OutsideTable(row, col);
    return static_cast<std::size_t>(row - firstRow_) * ColCount() + static_cast<std::size_t>(col - kFirstCol);
  }
  [[noreturn]] static void OutsideTable(int row, int col);

  int firstRow_ = 0;
  int rowCount_ = 0;
  int numCmpds_ = 0;
  std::vector<double> cells_;  // row after row, ColCount() values each
};

// The two heading rows of a run of numCmpds compounds, one text per column from
// kFirstCol on: the quantity ("Pressure", "Pot" ...) and its unit or fraction ("(C)",
// "VF(1)" ...). The capture and the command line head the run's columns with them.
std::vector<std::vector<std::string>> DistillRunHeadings(int numCmpds);

}  // namespace morvath
