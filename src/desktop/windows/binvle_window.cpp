#include "desktop/windows/binvle_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>
#include <exception>
#include <vector>

#include "calculators/capture_target.h"
#include "desktop/windows/background_run.h"
#include "desktop/windows/binvle_graph_panel.h"
#include "desktop/windows/grid_view.h"
#include "desktop/windows/line_chart_view.h"
#include "desktop/windows/numeric_field.h"
#include "desktop/windows/window_parts.h"

namespace morvath {
namespace {

// The design's pixels: graph and grid level, the three ruled boxes under the grid, the
// message list under the graph.
constexpr int kMargin = 8;
constexpr int kGraphWidth = 640;
constexpr int kPaneHeight = 520;
constexpr int kGridWidth = 10 * 60 + 18;  // ten 900-twip columns and the scroll bar
constexpr int kBoxHeight = 40;
constexpr int kBoxGap = 6;
constexpr int kWidth = kMargin + kGraphWidth + 8 + kGridWidth + kMargin;
constexpr int kHeight = 52 + kPaneHeight + 8 + 3 * kBoxHeight + 2 * kBoxGap + kMargin;

// A ruled box's row: its controls from the left, the room on the right.
QHBoxLayout* BoxRow(RuledBox* box) {
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(10, 9, 10, 9);
  row->setSpacing(6);
  return row;
}

}  // namespace

BinVLEWindow::BinVLEWindow(const CalculatorWindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context), calc_(context_.state, grid_) {
  setObjectName("frmBinVLE");
  SetCalculatorWindowFlags(this);
  setWindowTitle(kBinVLEDesignCaption);
  BuildControls();
  grid_.SetPickHandler([this] { OnGridPick(); });

  calc_.Bubble.precise = context_.preciseBubblePoints;
  calc_.Activate(inputs_);
  setWindowTitle(QString::fromStdString(calc_.Caption()));
  label3_->setText(QString::fromStdString(calc_.Compound1Label()));
  label4_->setText(QString::fromStdString(calc_.Compound2Label()));
  SetTextIfChanged(text1_, inputs_.pressure);
  SetTextIfChanged(temperature_, inputs_.temperature);
  pressureConstant_->setChecked(inputs_.constant == BinVLEConstant::Pressure);
  temperatureConstant_->setChecked(inputs_.constant == BinVLEConstant::Temperature);
  OnConstantChosen();
  ShowResults();
  text1_->setFocus(Qt::OtherFocusReason);
}

// The grid view goes before the grid it shows, which is a member and would otherwise
// be gone when the child widgets are deleted.
BinVLEWindow::~BinVLEWindow() { delete grid1_; }

void BinVLEWindow::BuildControls() {
  label3_ = AddLabel(this, "Label3", QString());
  label4_ = AddLabel(this, "Label4", QString());
  for (QLabel* label : {label3_, label4_}) label->setFont(BoldLabelFont(font()));

  graph1_ = new BinVLEGraphPanel(calc_, context_.messages, context_.database, this);
  graph1_->setObjectName("GraphPanel");
  connect(graph1_, &BinVLEGraphPanel::extraLinesChanged, this, [this] { ShowLines(list1_, ListLines()); });
  connect(graph1_, &BinVLEGraphPanel::fitFinished, this, [this] {
    if (check1_->isChecked()) CaptureFit();
  });

  grid1_ = new GridView(grid_, this);
  grid1_->setObjectName("Grid1");
  // Hidden until a table is shown, but its room stays.
  QSizePolicy gridPolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  gridPolicy.setRetainSizeWhenHidden(true);
  grid1_->setSizePolicy(gridPolicy);
  // Picking any cell, headings included, takes the focus from the axis field, so that
  // leaving it records which axis the pick goes to.
  grid1_->setFocusPolicy(Qt::ClickFocus);

  auto* axes = new RuledBox(this, "Line", 1);
  QHBoxLayout* row1 = BoxRow(axes);
  row1->addWidget(AddLabel(this, "Label7", "X Axis:"));
  text2_ = new NumericField(this);
  text2_->setObjectName("Text2");
  row1->addWidget(text2_);
  row1->addSpacing(18);
  row1->addWidget(AddLabel(this, "Label8", "Y Axis:"));
  text3_ = new NumericField(this);
  text3_->setObjectName("Text3");
  row1->addWidget(text3_);
  for (NumericField* axis : {text2_, text3_}) {
    SetFieldWidth(axis, 90);
    axis->SetRefuseAllKeys(true);
    // Delete, cut and paste are not typed characters; read-only keeps them out too.
    axis->setReadOnly(true);
    axis->setContextMenuPolicy(Qt::NoContextMenu);
    axis->setAlignment(Qt::AlignCenter);
    axis->installEventFilter(this);
  }
  row1->addSpacing(24);
  check2_ = new QCheckBox("Plot &X vs X", this);
  check2_->setObjectName("Check2");
  check2_->setChecked(true);
  row1->addWidget(check2_);
  row1->addStretch(1);

  auto* pressure = new RuledBox(this, "Line", 5);
  QHBoxLayout* row2 = BoxRow(pressure);
  row2->addWidget(AddLabel(this, "Label1", "Pressure"));
  text1_ = new NumericField(this);
  text1_->setObjectName("Text1");
  SetFieldWidth(text1_, 70);
  row2->addWidget(text1_);
  row2->addWidget(AddLabel(this, "Label2", "mm Hg"));
  row2->addSpacing(24);
  command2_ = new QPushButton("C&alculate", this);
  command2_->setObjectName("Command2");
  command2_->setMinimumWidth(90);
  row2->addWidget(command2_);
  row2->addSpacing(24);
  check1_ = new QCheckBox("Capture &Calc", this);
  check1_->setObjectName("Check1");
  check1_->setChecked(true);
  row2->addWidget(check1_);
  row2->addStretch(1);

  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  // As high as the boxes beside it.
  list1_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Ignored);

  auto* boxes = new QVBoxLayout;
  boxes->setSpacing(kBoxGap);
  boxes->addWidget(axes);
  boxes->addWidget(pressure);
  boxes->addWidget(BuildConstantChoice());

  auto* names = new QVBoxLayout;
  names->setSpacing(0);
  names->addWidget(label3_);
  names->addWidget(label4_);

  // The graph and the grid take the room of a larger window, in their design's shares.
  auto* whole = new QGridLayout(this);
  whole->setContentsMargins(kMargin, 6, kMargin, kMargin);
  whole->setHorizontalSpacing(8);
  whole->setVerticalSpacing(8);
  whole->addLayout(names, 0, 0);
  whole->addWidget(graph1_, 1, 0);
  whole->addWidget(grid1_, 1, 1);
  whole->addWidget(list1_, 2, 0);
  whole->addLayout(boxes, 2, 1);
  // At least half the design's graph and grid: a window that fits a small screen.
  whole->setColumnMinimumWidth(0, kGraphWidth / 2);
  whole->setColumnMinimumWidth(1, kGridWidth / 2);
  whole->setColumnStretch(0, kGraphWidth);
  whole->setColumnStretch(1, kGridWidth);
  whole->setRowMinimumHeight(1, kPaneHeight / 2);
  whole->setRowStretch(1, 1);
  KeepLeastSize();
  resize(QSize(kWidth, kHeight).expandedTo(minimumSize()));

  text1_->SetLeaveCheck(&BinVLECalculator::LeavePressure, refusals_.ShowingThrough(context_.messages));
  connect(text1_, &QLineEdit::textEdited, this, [this] { OnText1Edited(); });
  connect(text2_, &NumericField::clicked, this, [this] { ClickAxisField(true); });
  connect(text3_, &NumericField::clicked, this, [this] { ClickAxisField(false); });
  connect(check2_, &QCheckBox::toggled, this, [this](bool ticked) { calc_.SetPlotXvsX(ticked); });
  connect(command2_, &QPushButton::clicked, this, [this] { Calculate(); });
  CloseOnEscape(this);
  PressOnEnter(this, [this] { return command2_; });

  // The boxes' controls in reading order, then the grid, the graph's controls and the list.
  std::vector<QWidget*> chain = {text2_,
                                 text3_,
                                 check2_,
                                 text1_,
                                 command2_,
                                 check1_,
                                 pressureConstant_,
                                 temperatureConstant_,
                                 temperature_,
                                 grid1_->DataView()};
  for (const char* name : {"GraphView", "Basis", "ExportGraph", "CopyGraphData", "CompareModels", "AddMeasuredData",
                           "FitNrtl", "CopyNrtlParameters"})
    if (auto* control = graph1_->findChild<QWidget*>(name)) chain.push_back(control);
  chain.push_back(list1_);
  for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

QWidget* BinVLEWindow::BuildConstantChoice() {
  auto* box = new RuledBox(this, "Line", 9);
  QHBoxLayout* row3 = BoxRow(box);
  row3->addWidget(AddLabel(this, "Label9", "Constant:"));
  pressureConstant_ = new QRadioButton("Pressure", this);
  pressureConstant_->setObjectName("Option1_0");
  row3->addWidget(pressureConstant_);
  temperatureConstant_ = new QRadioButton("Temperature", this);
  temperatureConstant_->setObjectName("Option1_1");
  row3->addWidget(temperatureConstant_);
  auto* group = new QButtonGroup(this);
  group->addButton(pressureConstant_);
  group->addButton(temperatureConstant_);
  temperature_ = new NumericField(this);
  temperature_->setObjectName("Text4");
  SetFieldWidth(temperature_, 70);
  row3->addWidget(temperature_);
  row3->addWidget(AddLabel(this, "Label10", "°C"));
  row3->addStretch(1);

  temperature_->SetLeaveCheck(&BinVLECalculator::LeaveTemperature, refusals_.ShowingThrough(context_.messages));
  connect(temperature_, &QLineEdit::textEdited, this, [this] {
    inputs_.temperature = temperature_->TextStd();
    calc_.TemperatureChanged();
    ShowResults();
  });
  connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
    if (checked) OnConstantChosen();
  });
  return box;
}

void BinVLEWindow::KeepLeastSize() {
  KeepButtonCaptionsWhole(this);
  const QSize least = layout()->minimumSize();
  if (minimumSize() != least) setMinimumSize(least);
}

bool BinVLEWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  // A font or style that needs more room than before raises the least size with it.
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish) KeepLeastSize();
  return handled;
}

// The field of the quantity that is not constant takes no input; a change of the
// choice hides the results as any change of an input does.
void BinVLEWindow::OnConstantChosen() {
  inputs_.constant = temperatureConstant_->isChecked() ? BinVLEConstant::Temperature : BinVLEConstant::Pressure;
  text1_->setEnabled(inputs_.constant == BinVLEConstant::Pressure);
  temperature_->setEnabled(inputs_.constant == BinVLEConstant::Temperature);
  calc_.TemperatureChanged();
  ShowResults();
}

bool BinVLEWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::FocusOut && (watched == text2_ || watched == text3_)) {
    // Only a real move of the focus counts as leaving, not a switch to another window.
    const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
      if (watched == text2_)
        calc_.LeaveXAxis();
      else
        calc_.LeaveYAxis();
      ShowAxisFields();
    }
  }
  return QWidget::eventFilter(watched, event);
}

void BinVLEWindow::OnText1Edited() {
  inputs_.pressure = text1_->TextStd();
  calc_.PressureChanged();
  ShowResults();
}

void BinVLEWindow::ClickAxisField(bool xAxis) {
  if (xAxis)
    calc_.ClickXAxis();
  else
    calc_.ClickYAxis();
  ShowAxisFields();
  ShowFocus();
}

void BinVLEWindow::OnGridPick() {
  calc_.GridPick();
  ShowAxisFields();
  ShowGraph();
  ShowFocus();
}

void BinVLEWindow::Calculate() {
  if (!refusals_.WaitingChecksPassed()) return;
  inputs_.pressure = text1_->TextStd();
  inputs_.temperature = temperature_->TextStd();
  inputs_.plotXvsX = check2_->isChecked();
  const bool capture = check1_->isChecked();
  // The results disappear at once. The grid view is hidden now and reads the grid
  // again only when the table is complete: the grid is filled on the worker.
  calc_.PressureChanged();
  ShowResults();
  grid_.SetChangeHandler(nullptr);
  BinVLEOutcome outcome;
  std::exception_ptr failure;
  try {
    RunWhileBusy(this, "Calculating...", [this, &outcome] { outcome = calc_.Calculate(inputs_); });
  } catch (...) {
    failure = std::current_exception();
  }
  grid_.SetChangeHandler([view = grid1_] { view->Refresh(); });
  grid1_->Refresh();
  if (failure) {
    try {
      std::rethrow_exception(failure);
    } catch (const std::exception& e) {
      context_.messages.ShowMessage(std::string("The calculation failed: ") + e.what());
    }
    return;
  }
  ShowAxisFields();
  graph1_->Refresh(true);
  ShowResults();
  if (capture) Capture();
  ShowFocus();
}

void BinVLEWindow::Capture() {
  CaptureTarget target(context_.results, context_.resultsApp);
  const CaptureReport report = calc_.Capture(target);
  SelectLastLineShowingTop(list1_);
  if (context_.resultsChanged) context_.resultsChanged();
  if (report.status != CaptureReport::Status::Written) context_.messages.ShowMessage(report.text);
}

// The fit into a worksheet of its own, after the table's.
void BinVLEWindow::CaptureFit() {
  if (!graph1_->Fit()) return;
  CaptureTarget target(context_.results, context_.resultsApp);
  const MixtureState& s = calc_.State();
  const CaptureReport report = CaptureIntoNewSheet(target, [&](Worksheet& sheet) {
    WriteNrtlFitCapture(sheet, calc_.Caption(), {calc_.Compound1Label(), calc_.Compound2Label(), calc_.ConditionLine()},
                        s.Cmpds[1].Name, s.Cmpds[2].Name, *graph1_->Fit());
  });
  if (context_.resultsChanged) context_.resultsChanged();
  if (report.status != CaptureReport::Status::Written) context_.messages.ShowMessage(report.text);
}

void BinVLEWindow::ShowAxisFields() {
  const std::pair<NumericField*, const AxisField*> fields[] = {{text2_, &calc_.XAxis()}, {text3_, &calc_.YAxis()}};
  for (const auto& [widget, field] : fields) {
    SetTextIfChanged(widget, field->text);
    if (field->selLength > 0)
      widget->setSelection(field->selStart, field->selLength);
    else
      widget->deselect();
  }
}

void BinVLEWindow::ShowFocus() {
  if (calc_.Focus() == BinVLEFocus::XAxis) text2_->setFocus(Qt::OtherFocusReason);
  if (calc_.Focus() == BinVLEFocus::YAxis) text3_->setFocus(Qt::OtherFocusReason);
  if (calc_.Focus() == BinVLEFocus::Pressure) text1_->setFocus(Qt::OtherFocusReason);
  // Receiving the focus does not select an axis field's text; the click behaviour does.
  ShowAxisFields();
}

std::vector<std::string> BinVLEWindow::ListLines() const {
  std::vector<std::string> lines = calc_.Lines();
  for (const std::string& line : graph1_->ExtraLines()) lines.push_back(line);
  return lines;
}

void BinVLEWindow::ShowResults() {
  ShowGraph();
  ShowLines(list1_, ListLines());
}

void BinVLEWindow::ShowGraph() { graph1_->Refresh(false); }

QWidget* CreateBinVLEWindow(const CalculatorWindowContext& context) { return new BinVLEWindow(context); }

}  // namespace morvath
