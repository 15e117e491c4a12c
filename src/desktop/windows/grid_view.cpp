#include "desktop/windows/grid_view.h"

#include <QAbstractTableModel>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>
#include <algorithm>

namespace morvath {

namespace {

constexpr int kLeastRowHeight = 17;  // pixels; about 255 twips, the grid's default row
// Cells read at most this far down when a column's width is fitted to its texts: a
// binary table's 203 rows all, a distillation's long run its first rows only.
constexpr int kFittedRows = 256;

Qt::Alignment QtAlignment(GridAlignment a) {
  switch (a) {
    case GridAlignment::Left: return Qt::AlignLeft | Qt::AlignVCenter;
    case GridAlignment::Right: return Qt::AlignRight | Qt::AlignVCenter;
    case GridAlignment::Centre: return Qt::AlignCenter;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

class GridTableModel : public QAbstractTableModel {
public:
  explicit GridTableModel(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {}
  int rowCount(const QModelIndex& = {}) const override { return grid_.Rows(); }
  int columnCount(const QModelIndex& = {}) const override { return grid_.Cols(); }
  QVariant data(const QModelIndex& index, int role) const override {
    const int r = index.row(), c = index.column();
    const bool fixed = r < grid_.FixedRows() || c < grid_.FixedCols();
    switch (role) {
      case Qt::DisplayRole: return QString::fromStdString(grid_.Text(r, c));
      case Qt::TextAlignmentRole:
        return QVariant::fromValue(
            QtAlignment(r < grid_.FixedRows() ? grid_.FixedAlignment(c) : grid_.ColAlignment(c)));
      case Qt::BackgroundRole:
        if (fixed) return QColor(224, 224, 224);
        return {};
      default: return {};
    }
  }
  void Reset() {
    beginResetModel();
    endResetModel();
  }

private:
  GridModel& grid_;
};

GridView::GridView(GridModel& grid, QWidget* parent)
    : QWidget(parent),
      grid_(grid),
      model_(new GridTableModel(grid, this)),
      corner_(new QTableView(this)),
      top_(new QTableView(this)),
      left_(new QTableView(this)),
      main_(new QTableView(this)) {
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(corner_, 0, 0);
  layout->addWidget(top_, 0, 1);
  layout->addWidget(left_, 1, 0);
  layout->addWidget(main_, 1, 1);
  for (QTableView* view : {corner_, top_, left_, main_}) {
    view->setModel(model_);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setFrameShape(QFrame::NoFrame);
    view->setWordWrap(false);
    connect(view, &QTableView::clicked, this, &GridView::OnClicked);
    if (view != main_) {
      view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
      view->setFocusPolicy(Qt::NoFocus);
    }
  }
  // Tab goes on to the window's next control rather than from cell to cell.
  main_->setTabKeyNavigation(false);
  // The heading rows follow the data sideways, the fixed column follows it up and down.
  connect(main_->horizontalScrollBar(), &QScrollBar::valueChanged, top_->horizontalScrollBar(), &QScrollBar::setValue);
  connect(main_->verticalScrollBar(), &QScrollBar::valueChanged, left_->verticalScrollBar(), &QScrollBar::setValue);
  setStyleSheet("QTableView { gridline-color: #a0a0a0; }");
  grid_.SetChangeHandler([this] { Refresh(); });
  Refresh();
}

GridView::~GridView() { grid_.SetChangeHandler(nullptr); }

QTableView* GridView::ViewFor(int row, int col) const {
  const bool fixedRow = row < grid_.FixedRows();
  const bool fixedCol = col < grid_.FixedCols();
  if (fixedRow && fixedCol) return corner_;
  if (fixedRow) return top_;
  if (fixedCol) return left_;
  return main_;
}

void GridView::Refresh() {
  model_->Reset();
  Layout();
  setVisible(grid_.Visible());
}

void GridView::Layout() {
  const int rows = grid_.Rows(), cols = grid_.Cols();
  const int fr = grid_.FixedRows(), fc = grid_.FixedCols();
  // The design's sizes, or more where the font needs it to show a text whole.
  const QFontMetrics metrics(main_->font());
  const int rowHeight = std::max(kLeastRowHeight, metrics.height() + 4);
  for (QTableView* view : {corner_, top_, left_, main_}) {
    view->verticalHeader()->setMinimumSectionSize(rowHeight);
    view->verticalHeader()->setDefaultSectionSize(rowHeight);
  }
  const int padding = 2 * metrics.horizontalAdvance(' ') + 4;
  int fixedWidth = 0;
  for (int c = 0; c < cols; ++c) {
    int width = grid_.ColWidth(c) / 15;
    for (int r = 0; r < rows && r < kFittedRows && width > 0; ++r)
      width = std::max(width, metrics.horizontalAdvance(QString::fromStdString(grid_.Text(r, c))) + padding);
    for (QTableView* view : {corner_, top_, left_, main_}) view->setColumnWidth(c, width);
    if (c < fc) fixedWidth += width;
  }
  for (int c = 0; c < cols; ++c) {
    const bool fixed = c < fc;
    corner_->setColumnHidden(c, !fixed);
    left_->setColumnHidden(c, !fixed);
    top_->setColumnHidden(c, fixed);
    main_->setColumnHidden(c, fixed);
  }
  for (int r = 0; r < rows; ++r) {
    const bool fixed = r < fr;
    corner_->setRowHidden(r, !fixed);
    top_->setRowHidden(r, !fixed);
    left_->setRowHidden(r, fixed);
    main_->setRowHidden(r, fixed);
  }
  const int fixedHeight = fr * rowHeight;
  corner_->setFixedSize(fixedWidth, fixedHeight);
  top_->setFixedHeight(fixedHeight);
  left_->setFixedWidth(fixedWidth);
  corner_->setVisible(fr > 0 && fc > 0);
  top_->setVisible(fr > 0);
  left_->setVisible(fc > 0);
}

void GridView::OnClicked(const QModelIndex& index) {
  if (!index.isValid()) return;
  grid_.Pick(index.row(), index.column());
}

}  // namespace morvath
