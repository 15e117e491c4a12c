#pragma once
// Shows a GridModel: its fixed heading rows and fixed columns stay in place while the
// data cells scroll beneath and beside them. Picking any cell tells the model.
#include <QWidget>

#include "calculators/grid_model.h"

class QTableView;
class QAbstractTableModel;

namespace morvath {

class GridTableModel;

class GridView : public QWidget {
  Q_OBJECT
public:
  explicit GridView(GridModel& grid, QWidget* parent = nullptr);
  ~GridView() override;

  // Mirrors the model's shape, widths, texts and visibility.
  void Refresh();

  QTableView* DataView() const { return main_; }
  // The view part that shows cell (row, col) of the model.
  QTableView* ViewFor(int row, int col) const;

private:
  void Layout();
  void OnClicked(const QModelIndex& index);

  GridModel& grid_;
  GridTableModel* model_;
  QTableView* corner_;
  QTableView* top_;
  QTableView* left_;
  QTableView* main_;
};

}  // namespace morvath
