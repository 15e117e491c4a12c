#pragma once
// The distillation window: a batch distillation at one pressure in up to five shots, with the
// final pot of every shot, the message list, the capture of the run and its graphs.
#include <QPointer>
#include <QWidget>
#include <array>

#include "calculators/distill_calculator.h"
#include "desktop/windows/calculator_windows.h"
#include "desktop/windows/window_parts.h"

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace morvath {

class DistGraphWindow;
class NumericField;

class DistillWindow : public QWidget {
  Q_OBJECT
public:
  explicit DistillWindow(const CalculatorWindowContext& context, QWidget* parent = nullptr);

  const DistillCalculator& Calculator() const { return calc_; }
  // The graph window "Graph" last opened, if it is still open.
  DistGraphWindow* GraphWindow() const;

private:
  using CmpdFields = std::array<NumericField*, kMaxCmpds>;
  using CmpdLabels = std::array<QLabel*, kMaxCmpds>;

  void BuildControls();
  NumericField* AddField(const QString& name, DistillField field, int index);
  // The least size is what the contents need (the first size is the design's).
  void KeepLeastSize();
  bool event(QEvent* event) override;
  void RunShot(int k);
  void Reset();
  void NewPres();
  void Graph();
  void ShowState();

  CalculatorWindowContext context_;
  DistillCalculator calc_;
  QPointer<DistGraphWindow> graphWindow_;
  QSize design_;
  LeaveRefusals refusals_;

  std::array<QLabel*, kMaxCmpds> label3_{};           // compound names
  std::array<CmpdFields, kDistillShots> volumes_{};   // charges: Text2 (k 0), Text3 .. Text6 (shots 1 .. 4)
  std::array<CmpdLabels, kDistillShots> finalPot_{};  // Label14 .. Label18
  std::array<QLabel*, kDistillShots> label10_{};
  std::array<NumericField*, kDistillShots> text7_{};
  std::array<QPushButton*, kDistillShots> command2_{};
  NumericField* text1_ = nullptr;
  NumericField* text8_ = nullptr;
  NumericField* text9_ = nullptr;
  QCheckBox* check1_ = nullptr;
  QPushButton* command1_ = nullptr;
  QListWidget* list1_ = nullptr;
};

}  // namespace morvath
