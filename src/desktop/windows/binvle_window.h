#pragma once
// The binary VLE window: the table of 201 bubble points of a binary liquid at one pressure or one
// temperature, its graph of any column against any other, the warnings and the capture.
#include <QWidget>

#include "calculators/binvle_calculator.h"
#include "calculators/grid_model.h"
#include "desktop/windows/calculator_windows.h"
#include "desktop/windows/window_parts.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace morvath {

class GridView;
class BinVLEGraphPanel;
class NumericField;

class BinVLEWindow : public QWidget {
  Q_OBJECT
public:
  explicit BinVLEWindow(const CalculatorWindowContext& context, QWidget* parent = nullptr);
  ~BinVLEWindow() override;

  const BinVLECalculator& Calculator() const { return calc_; }
  BinVLEGraphPanel* GraphPanel() const { return graph1_; }

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  void BuildControls();
  // The third ruled box: which of pressure and temperature the table holds constant.
  QWidget* BuildConstantChoice();
  // The least size is what the contents need (the first size is the design's).
  void KeepLeastSize();
  bool event(QEvent* event) override;
  void OnConstantChosen();
  void Calculate();
  void OnGridPick();
  void OnText1Edited();
  void ClickAxisField(bool xAxis);
  void ShowAxisFields();
  void ShowFocus();
  void ShowResults();
  void ShowGraph();
  std::vector<std::string> ListLines() const;
  void Capture();
  void CaptureFit();

  CalculatorWindowContext context_;
  GridModel grid_;
  BinVLECalculator calc_;
  BinVLEInputs inputs_ = BinVLEInputs::Defaults();
  LeaveRefusals refusals_;

  QLabel* label3_;
  QLabel* label4_;
  BinVLEGraphPanel* graph1_;  // holds Graph1
  GridView* grid1_;
  NumericField* text1_;
  NumericField* text2_;
  NumericField* text3_;
  QRadioButton* pressureConstant_;
  QRadioButton* temperatureConstant_;
  NumericField* temperature_;
  QCheckBox* check1_;
  QCheckBox* check2_;
  QPushButton* command2_;
  QListWidget* list1_;
};

}  // namespace morvath
