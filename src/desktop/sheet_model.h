#pragma once
// One worksheet of the results workbook as a table model: only the cells that are
// asked for are read, so a sheet of 65 536 rows opens as fast as a small one.
#include <QAbstractTableModel>
#include <set>
#include <utility>
#include <vector>

#include "workbook/workbook.h"

namespace morvath {

// A text that runs on over the empty cells to its right, as in a spreadsheet.
struct RunOnText {
  int row = 0;  // 0-based, as the view counts
  int col = 0;
  int span = 1;
};

class SheetModel : public QAbstractTableModel {
public:
  // The worksheet must outlive the model.
  SheetModel(const Worksheet& sheet, QObject* parent = nullptr);

  const Worksheet& Sheet() const { return *sheet_; }
  // True when the worksheet changed since the model last read it.
  bool Stale() const { return sheet_->Changes() != shownChanges_; }
  // Follows the worksheet's extent and reads every shown cell again.
  void Update();
  // The run-on texts of the worksheet as last read.
  const std::vector<RunOnText>& RunOnTexts() const { return runOn_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
  void FindRunOnTexts();

  const Worksheet* sheet_;
  int rows_ = 0;
  int cols_ = 0;
  unsigned long shownChanges_ = 0;
  std::vector<RunOnText> runOn_;
  std::set<std::pair<int, int>> runOnCells_;
};

// Spreadsheet-style column letters: 0 "A", 25 "Z", 26 "AA".
QString ColumnLetters(int col);

}  // namespace morvath
