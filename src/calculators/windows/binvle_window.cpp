#include "calculators/windows/binvle_window.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <exception>

#include "calculators/capture_target.h"
#include "calculators/windows/background_run.h"
#include "calculators/windows/binvle_graph_panel.h"
#include "calculators/windows/grid_view.h"
#include "calculators/windows/line_chart_view.h"
#include "calculators/windows/numeric_field.h"
#include "calculators/windows/window_parts.h"

namespace morvath {
namespace {

// Pixel places of the arrangement: graph and grid level, the two ruled boxes under the
// grid, the message list under the graph.
constexpr int kMargin = 8;
constexpr int kTop = 52;
constexpr int kGraphWidth = 640;
constexpr int kPaneHeight = 520;
constexpr int kGridLeft = kMargin + kGraphWidth + 8;
constexpr int kGridWidth = 10 * 60 + 18;  // ten 900-twip columns and the scroll bar
constexpr int kBoxHeight = 40;
constexpr int kBox1Top = kTop + kPaneHeight + 8;
constexpr int kBox2Top = kBox1Top + kBoxHeight + 6;
constexpr int kBox3Top = kBox2Top + kBoxHeight + 6;
constexpr int kWidth = kGridLeft + kGridWidth + kMargin;
constexpr int kHeight = kBox3Top + kBoxHeight + kMargin;

}  // namespace

BinVLEWindow::BinVLEWindow(const CalculatorWindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context), calc_(context_.state, grid_) {
  setObjectName("frmBinVLE");
  SetCalculatorWindowFlags(this);
  QFont font = this->font();
  font.setPointSizeF(kWindowFontPoints);
  setFont(font);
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
  setFixedSize(kWidth, kHeight);
  label3_ = AddLabel(this, "Label3", QString(), QRect(kMargin, 6, kGraphWidth, 20));
  label4_ = AddLabel(this, "Label4", QString(), QRect(kMargin, 26, kGraphWidth, 20));
  for (QLabel* label : {label3_, label4_}) label->setFont(BoldLabelFont(font()));

  graph1_ = new BinVLEGraphPanel(calc_, context_.messages, context_.database, this);
  graph1_->setObjectName("GraphPanel");
  graph1_->setGeometry(kMargin, kTop, kGraphWidth, kPaneHeight);
  connect(graph1_, &BinVLEGraphPanel::extraLinesChanged, this, [this] { ShowLines(list1_, ListLines()); });

  grid1_ = new GridView(grid_, this);
  grid1_->setObjectName("Grid1");
  grid1_->setGeometry(kGridLeft, kTop, kGridWidth, kPaneHeight);
  // Picking any cell, headings included, takes the focus from the axis field, so that
  // leaving it records which axis the pick goes to.
  grid1_->setFocusPolicy(Qt::ClickFocus);

  AddRuledBox(this, "Line", 1, QRect(kGridLeft, kBox1Top, kGridWidth, kBoxHeight));
  const int row1 = kBox1Top + 9;
  AddLabel(this, "Label7", "X Axis:", QRect(kGridLeft + 10, row1, 44, 22));
  text2_ = new NumericField(this);
  text2_->setObjectName("Text2");
  text2_->setGeometry(kGridLeft + 56, row1, 90, 22);
  AddLabel(this, "Label8", "Y Axis:", QRect(kGridLeft + 170, row1, 44, 22));
  text3_ = new NumericField(this);
  text3_->setObjectName("Text3");
  text3_->setGeometry(kGridLeft + 216, row1, 90, 22);
  for (NumericField* axis : {text2_, text3_}) {
    axis->SetRefuseAllKeys(true);
    // Delete, cut and paste are not typed characters; read-only keeps them out too.
    axis->setReadOnly(true);
    axis->setContextMenuPolicy(Qt::NoContextMenu);
    axis->setAlignment(Qt::AlignCenter);
    axis->installEventFilter(this);
  }
  check2_ = new QCheckBox("Plot &X vs X", this);
  check2_->setObjectName("Check2");
  check2_->setGeometry(kGridLeft + 340, row1, 120, 22);
  check2_->setChecked(true);

  AddRuledBox(this, "Line", 5, QRect(kGridLeft, kBox2Top, kGridWidth, kBoxHeight));
  const int row2 = kBox2Top + 9;
  AddLabel(this, "Label1", "Pressure", QRect(kGridLeft + 10, row2, 50, 22));
  text1_ = new NumericField(this);
  text1_->setObjectName("Text1");
  text1_->setGeometry(kGridLeft + 62, row2, 70, 22);
  AddLabel(this, "Label2", "mm Hg", QRect(kGridLeft + 138, row2, 44, 22));
  command2_ = new QPushButton("C&alculate", this);
  command2_->setObjectName("Command2");
  command2_->setGeometry(kGridLeft + 216, row2 - 2, 90, 26);
  check1_ = new QCheckBox("Capture &Calc", this);
  check1_->setObjectName("Check1");
  check1_->setGeometry(kGridLeft + 340, row2, 120, 22);
  check1_->setChecked(true);

  BuildConstantChoice();

  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setGeometry(kMargin, kBox1Top, kGraphWidth, kBox3Top + kBoxHeight - kBox1Top);

  text1_->SetLeaveCheck([](const std::string& text) { return BinVLECalculator::LeavePressure(text); },
                        [this](const std::string& message) {
                          refusals_.Refused();
                          context_.messages.ShowMessage(message);
                        });
  connect(text1_, &QLineEdit::textEdited, this, [this] { OnText1Edited(); });
  connect(text2_, &NumericField::clicked, this, [this] { ClickAxisField(true); });
  connect(text3_, &NumericField::clicked, this, [this] { ClickAxisField(false); });
  connect(check2_, &QCheckBox::toggled, this, [this](bool ticked) { calc_.SetPlotXvsX(ticked); });
  connect(command2_, &QPushButton::clicked, this, [this] { Calculate(); });
  PressOnEnter(this, [this] { return command2_; });
}

void BinVLEWindow::BuildConstantChoice() {
  AddRuledBox(this, "Line", 9, QRect(kGridLeft, kBox3Top, kGridWidth, kBoxHeight));
  const int row3 = kBox3Top + 9;
  AddLabel(this, "Label9", "Constant:", QRect(kGridLeft + 10, row3, 60, 22));
  pressureConstant_ = new QRadioButton("Pressure", this);
  pressureConstant_->setObjectName("Option1_0");
  pressureConstant_->setGeometry(kGridLeft + 72, row3, 80, 22);
  temperatureConstant_ = new QRadioButton("Temperature", this);
  temperatureConstant_->setObjectName("Option1_1");
  temperatureConstant_->setGeometry(kGridLeft + 156, row3, 100, 22);
  auto* group = new QButtonGroup(this);
  group->addButton(pressureConstant_);
  group->addButton(temperatureConstant_);
  temperature_ = new NumericField(this);
  temperature_->setObjectName("Text4");
  temperature_->setGeometry(kGridLeft + 262, row3, 70, 22);
  AddLabel(this, "Label10", "C", QRect(kGridLeft + 338, row3, 20, 22));

  temperature_->SetLeaveCheck([](const std::string& text) { return BinVLECalculator::LeaveTemperature(text); },
                              [this](const std::string& message) {
                                refusals_.Refused();
                                context_.messages.ShowMessage(message);
                              });
  connect(temperature_, &QLineEdit::textEdited, this, [this] {
    inputs_.temperature = temperature_->TextStd();
    calc_.TemperatureChanged();
    ShowResults();
  });
  connect(group, &QButtonGroup::buttonToggled, this, [this](QAbstractButton*, bool checked) {
    if (checked) OnConstantChosen();
  });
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
  // Each line was read in turn, so the last one stays selected.
  if (list1_->count() > 0) list1_->setCurrentRow(list1_->count() - 1);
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
