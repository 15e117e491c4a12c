#pragma once
// The frame the vapour pressure, boiling point and saturation windows share: the compound
// rows with their volume fields, the total, the message list, the results grid, "Clear",
// "Calculate" and the capture box. Each window adds its condition fields and drives its
// own calculator through the hooks below.
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QWidget>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "calculators/capture_target.h"
#include "calculators/grid_model.h"
#include "calculators/standard_calculator.h"
#include "desktop/windows/calculator_windows.h"
#include "desktop/windows/window_parts.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QListWidget;
class QPushButton;

namespace morvath {

class CaptureTarget;
class GridView;
class NumericField;

// The window's first size in twips, and the compound whose row has "Liters" above it;
// the defaults are the vapour pressure window's.
struct StandardPlaces {
  QSize client{7545, 4650};
  int litersAbove = 0;
};

class StandardCalculatorWindow : public QWidget {
  Q_OBJECT
public:
  ~StandardCalculatorWindow() override;

  GridModel& Grid() { return grid_; }

protected:
  StandardCalculatorWindow(const CalculatorWindowContext& context, const char* objectName,
                           const std::string& designCaption, const StandardPlaces& places = {});

  // The window's calculator; called only after construction.
  virtual StandardCalculator& Calculator() = 0;
  // Activation and "Clear": the calculator's, then its field texts into the widgets.
  virtual void Activate() = 0;
  virtual void Clear() = 0;
  // The fields as typed, into the calculator's Calculate.
  virtual CalcOutcome RunCalculation() = 0;

  // A condition field (temperature, pressure) in the next row of the conditions:
  // caption, right-aligned text box holding designText, unit. Leaving it runs check; a
  // change hides the results.
  NumericField* AddConditionField(const char* captionName, const char* caption, const char* fieldName,
                                  const char* designText, const char* unitName, const char* unit,
                                  std::optional<std::string> (*check)(const std::string&),
                                  bool captionRightAligned = false);
  // Sets a condition field's text, then runs its change handling once.
  void SetConditionText(NumericField* field, const std::string& text);
  // A heading in the row above compound k's row, in the names' column.
  QLabel* AddRowHeading(const char* name, const char* text, int k);

  VolumeTexts VolumeFieldTexts() const;
  // Writes the texts into the volume fields Text1(0..5), then runs the volume change
  // handling once.
  void ShowVolumeTexts(const VolumeTexts& texts);
  // Caption from the calculator, compound names and the rows of 1..NumCmpds shown.
  void ShowActivatedRows();
  bool CaptureTicked() const;

  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

  const CalculatorWindowContext context_;
  std::array<QLabel*, kMaxCmpds> label1_{};
  std::array<NumericField*, kMaxCmpds> text1_{};

private:
  void BuildSharedControls(const StandardPlaces& places);
  // The least size is what the contents need (the first size is the design's).
  void KeepLeastSize();
  // Three lines of the list in view, and its scroll bar when a line is wider than it.
  void FitListHeight();
  QLabel* NewLabel(const char* name, const char* text);
  void VolumeChanged();
  void ConditionChanged();
  void Calculate();
  void ShowOutcome(const CalcOutcome& outcome, const std::optional<CaptureReport>& capture);
  void UpdateTabOrder();

  GridModel grid_;
  std::vector<NumericField*> conditions_;
  QGridLayout* layout_ = nullptr;
  QSize design_;
  QGridLayout* conditionRows_ = nullptr;
  LeaveRefusals refusals_;
  QLabel* label16_ = nullptr;
  QListWidget* list1_ = nullptr;
  GridView* grid1_ = nullptr;
  QPushButton* command2_ = nullptr;
  QPushButton* command3_ = nullptr;
  QCheckBox* check1_ = nullptr;
};

}  // namespace morvath
