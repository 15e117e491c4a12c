#include "desktop/sheet_model.h"

#include <QSize>
#include <iterator>

#include "calculators/number_text.h"

namespace morvath {

QString ColumnLetters(int col) {
  QString name;
  for (int n = col + 1; n > 0; n = (n - 1) / 26) name.prepend(QChar('A' + (n - 1) % 26));
  return name;
}

SheetModel::SheetModel(const Worksheet& sheet, QObject* parent) : QAbstractTableModel(parent), sheet_(&sheet) {
  rows_ = sheet.LastRow();
  cols_ = sheet.LastCol();
  shownChanges_ = sheet.Changes();
  FindRunOnTexts();
}

void SheetModel::Update() {
  const int rows = sheet_->LastRow();
  const int cols = sheet_->LastCol();
  // Rows and columns are added or taken at the end, so the view keeps its place.
  if (rows < rows_) {
    beginRemoveRows({}, rows, rows_ - 1);
    rows_ = rows;
    endRemoveRows();
  }
  if (cols < cols_) {
    beginRemoveColumns({}, cols, cols_ - 1);
    cols_ = cols;
    endRemoveColumns();
  }
  if (rows > rows_) {
    beginInsertRows({}, rows_, rows - 1);
    rows_ = rows;
    endInsertRows();
  }
  if (cols > cols_) {
    beginInsertColumns({}, cols_, cols - 1);
    cols_ = cols;
    endInsertColumns();
  }
  shownChanges_ = sheet_->Changes();
  FindRunOnTexts();
  if (rows_ > 0 && cols_ > 0) emit dataChanged(index(0, 0), index(rows_ - 1, cols_ - 1));
}

void SheetModel::FindRunOnTexts() {
  runOn_.clear();
  runOnCells_.clear();
  const Worksheet::CellMap& cells = sheet_->UsedCells();
  for (auto it = cells.begin(); it != cells.end(); ++it) {
    if (!it->second.isText()) continue;
    const auto [r, c] = it->first;
    const auto next = std::next(it);
    const int end = next != cells.end() && next->first.first == r ? next->first.second : cols_ + 1;
    if (end - c > 1) {
      runOn_.push_back({r - 1, c - 1, end - c});
      runOnCells_.insert({r, c});
    }
  }
}

int SheetModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }
int SheetModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant SheetModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const auto& cells = sheet_->UsedCells();
  const auto it = cells.find({index.row() + 1, index.column() + 1});
  if (it == cells.end()) return {};
  const CellValue& cell = it->second;
  switch (role) {
    case Qt::DisplayRole:
      if (cell.isText()) return QString::fromStdString(cell.text());
      if (cell.isNumber()) return QString::fromStdString(PlainNumber(cell.number()));
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::Alignment(cell.isNumber() ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    case Qt::SizeHintRole:
      // A text that runs on does not widen its column.
      if (runOnCells_.count(it->first) != 0) return QSize(1, 1);
      return {};
    default: return {};
  }
}

QVariant SheetModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return QAbstractTableModel::headerData(section, orientation, role);
  if (orientation == Qt::Horizontal) return ColumnLetters(section);
  return section + 1;
}

}  // namespace morvath
