#pragma once
// The ternary map window: the pressure, "Calculate", the list of azeotropes and the
// residue curve map, with a read-out of the composition and bubble temperature under
// the mouse, Export... and Copy Data. The work is ComputeTernaryMap's.
#include <QWidget>

#include "calculators/ternary_map.h"
#include "desktop/windows/calculator_windows.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace morvath {

class LineChartView;
class NumericField;

class TernaryMapWindow : public QWidget {
  Q_OBJECT
public:
  explicit TernaryMapWindow(const CalculatorWindowContext& context, QWidget* parent = nullptr);

  void Calculate();
  LineChartView* Chart() const { return chart_; }
  QListWidget* List() const { return list_; }
  QLabel* ReadOut() const { return readOut_; }
  QCheckBox* CaptureBox() const { return capture_; }
  QCheckBox* IsothermsBox() const { return isotherms_; }
  // The read-out for a place of the chart's view.
  void ShowReadOutAt(const QPoint& place);

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void ShowPlot();

  CalculatorWindowContext context_;
  TernaryMap map_;
  double pressure_ = 0;
  bool computed_ = false;
  NumericField* pressureField_;
  QCheckBox* volumeBasis_;
  QCheckBox* capture_;
  QCheckBox* isotherms_;
  QPushButton* calculate_;
  QListWidget* list_;
  LineChartView* chart_;
  QLabel* readOut_;
};

}  // namespace morvath
