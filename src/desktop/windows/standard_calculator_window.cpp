#include "desktop/windows/standard_calculator_window.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QShowEvent>
#include <QTableView>
#include <algorithm>
#include <exception>

#include "calculators/capture_target.h"
#include "desktop/windows/background_run.h"
#include "desktop/windows/grid_view.h"
#include "desktop/windows/numeric_field.h"
#include "desktop/windows/window_parts.h"

namespace morvath {

namespace {

void SetBordered(QLabel* label) {
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
}

// Twips to pixels at 15 twips per pixel.
int Px(int twips) { return twips / 15; }

// The rows of the window's grid: the condition fields, then for each compound a row for
// a heading above it and its own row, the total, the room that grows, the buttons.
constexpr int kConditionsRow = 0;
constexpr int HeadingRow(int k) { return 1 + 2 * k; }
constexpr int CompoundRow(int k) { return 2 + 2 * k; }
constexpr int kTotalRow = CompoundRow(kMaxCmpds - 1) + 1;
constexpr int kGrowRow = kTotalRow + 1;
constexpr int kButtonsRow = kTotalRow + 2;
// The columns: names and captions, volume fields, the list and the results grid.
constexpr int kNamesCol = 0, kFieldsCol = 1, kResultsCol = 2;

}  // namespace

StandardCalculatorWindow::StandardCalculatorWindow(const CalculatorWindowContext& context, const char* objectName,
                                                   const std::string& designCaption, const StandardPlaces& places)
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context) {
  setObjectName(objectName);
  setWindowTitle(QString::fromStdString(designCaption));
  BuildSharedControls(places);
  // The first size is the design's, or more where a larger font needs it; the window
  // may be made smaller, down to what its contents need.
  design_ = QSize(Px(places.client.width()), Px(places.client.height()));
  KeepLeastSize();
  resize(design_.expandedTo(minimumSize()));
}

void StandardCalculatorWindow::KeepLeastSize() {
  KeepButtonCaptionsWhole(this);
  const QSize least = layout_->minimumSize();
  if (minimumSize() != least) setMinimumSize(least);
}

void StandardCalculatorWindow::FitListHeight() {
  const int lines = std::max(Px(840), kListLines * ListLineHeight(list1_) + 2 * list1_->frameWidth());
  // A line too long for the list brings a scroll bar, which would hide the last line.
  const QScrollBar* sideways = list1_->horizontalScrollBar();
  list1_->setFixedHeight(lines + (sideways->maximum() > 0 ? sideways->sizeHint().height() : 0));
}

bool StandardCalculatorWindow::event(QEvent* event) {
  if ((event->type() == QEvent::FontChange || event->type() == QEvent::Polish) && list1_ != nullptr) FitListHeight();
  const bool handled = QWidget::event(event);
  // A font or style that needs more room than before raises the least size with it.
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish) KeepLeastSize();
  return handled;
}

StandardCalculatorWindow::~StandardCalculatorWindow() {
  // The view refers to grid_, which goes before the children do.
  delete grid1_;
}

QLabel* StandardCalculatorWindow::NewLabel(const char* name, const char* text) {
  QLabel* label = new QLabel(text, this);
  label->setObjectName(name);
  return label;
}

void StandardCalculatorWindow::BuildSharedControls(const StandardPlaces& places) {
  layout_ = new QGridLayout(this);
  layout_->setContentsMargins(Px(120), Px(240), Px(120), Px(120));
  layout_->setHorizontalSpacing(Px(105));
  layout_->setVerticalSpacing(Px(360 - 285));
  conditionRows_ = new QGridLayout;
  conditionRows_->setContentsMargins(0, 0, 0, 0);
  conditionRows_->setHorizontalSpacing(Px(105));
  conditionRows_->setColumnMinimumWidth(0, Px(975));
  conditionRows_->setColumnMinimumWidth(1, Px(975));
  layout_->addLayout(conditionRows_, kConditionsRow, kNamesCol, 1, 2);
  // The design's widths as the least; longer names and captions widen their column.
  layout_->setColumnMinimumWidth(kNamesCol, Px(1575));
  layout_->setColumnMinimumWidth(kFieldsCol, Px(975));

  for (int k = 0; k < kMaxCmpds; ++k) {
    QLabel* label = new QLabel(this);
    label->setObjectName(QString("Label1_%1").arg(k));
    SetBordered(label);
    label->hide();
    layout_->addWidget(label, CompoundRow(k), kNamesCol);
    label1_[k] = label;

    NumericField* field = new NumericField(this);
    field->setObjectName(QString("Text1_%1").arg(k));
    field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    field->hide();
    field->SetLeaveCheck(&StandardCalculator::LeaveVolume, refusals_.ShowingThrough(context_.messages));
    connect(field, &QLineEdit::textChanged, this, &StandardCalculatorWindow::VolumeChanged);
    layout_->addWidget(field, CompoundRow(k), kFieldsCol);
    text1_[k] = field;
  }
  // Over the volume fields, however tall the list beside it makes the row.
  layout_->addWidget(NewLabel("Label2", "Liters"), HeadingRow(places.litersAbove), kFieldsCol,
                     Qt::AlignHCenter | Qt::AlignBottom);
  QLabel* totalCaption = NewLabel("Label3", "Total");
  layout_->addWidget(totalCaption, kTotalRow, kNamesCol, Qt::AlignRight);
  label16_ = new QLabel(this);
  label16_->setObjectName("Label16");
  SetBordered(label16_);
  label16_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  layout_->addWidget(label16_, kTotalRow, kFieldsCol);
  layout_->setRowStretch(kGrowRow, 1);

  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  // Room for the usual lines of a calculation, wide as the grid below it (at least half
  // the design's width, so that the window may be made narrower).
  list1_->setMinimumWidth(Px(4335) / 2);
  FitListHeight();
  connect(list1_->horizontalScrollBar(), &QScrollBar::rangeChanged, list1_, [this] { FitListHeight(); });
  layout_->addWidget(list1_, kConditionsRow, kResultsCol, HeadingRow(0) - kConditionsRow + 1, 1);

  grid1_ = new GridView(grid_, this);
  grid1_->setObjectName("Grid1");
  grid1_->setMinimumWidth(Px(4335) / 2);
  QSizePolicy gridPolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
  gridPolicy.setRetainSizeWhenHidden(true);
  grid1_->setSizePolicy(gridPolicy);
  layout_->addWidget(grid1_, CompoundRow(0), kResultsCol, kGrowRow - CompoundRow(0) + 1, 1);
  layout_->setColumnStretch(kResultsCol, 1);

  command2_ = new QPushButton("C&lear", this);
  command2_->setObjectName("Command2");
  connect(command2_, &QPushButton::clicked, this, [this] { Clear(); });
  layout_->addWidget(command2_, kButtonsRow, kFieldsCol);

  command3_ = new QPushButton("C&alculate", this);
  command3_->setObjectName("Command3");
  command3_->setMinimumWidth(std::max(Px(2535), command3_->sizeHint().width()));
  connect(command3_, &QPushButton::clicked, this, &StandardCalculatorWindow::Calculate);
  check1_ = new QCheckBox("Ca&pture Calculation", this);
  check1_->setObjectName("Check1");
  check1_->setChecked(true);
  auto* commands = new QHBoxLayout;
  commands->setSpacing(Px(105));
  commands->addWidget(command3_);
  commands->addWidget(check1_);
  commands->addStretch(1);
  layout_->addLayout(commands, kButtonsRow, kResultsCol);

  CloseOnEscape(this);
  PressOnEnter(this, [this] { return command3_; });
  UpdateTabOrder();
}

QLabel* StandardCalculatorWindow::AddRowHeading(const char* name, const char* text, int k) {
  QLabel* label = NewLabel(name, text);
  layout_->addWidget(label, HeadingRow(k), kNamesCol, Qt::AlignLeft | Qt::AlignBottom);
  return label;
}

NumericField* StandardCalculatorWindow::AddConditionField(const char* captionName, const char* caption,
                                                          const char* fieldName, const char* designText,
                                                          const char* unitName, const char* unit,
                                                          std::optional<std::string> (*check)(const std::string&),
                                                          bool captionRightAligned) {
  const int row = static_cast<int>(conditions_.size());
  QLabel* label = NewLabel(captionName, caption);
  if (captionRightAligned) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  conditionRows_->addWidget(label, row, 0);

  NumericField* field = new NumericField(this);
  field->setObjectName(fieldName);
  field->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Seven digits show whole in a larger font.
  field->setMinimumWidth(field->fontMetrics().horizontalAdvance(QString(7, '0')) + 12);
  field->setText(designText);
  field->SetLeaveCheck(check, refusals_.ShowingThrough(context_.messages));
  connect(field, &QLineEdit::textChanged, this, &StandardCalculatorWindow::ConditionChanged);
  conditionRows_->addWidget(field, row, 1);
  conditionRows_->addWidget(NewLabel(unitName, unit), row, 2);

  conditions_.push_back(field);
  UpdateTabOrder();
  return field;
}

void StandardCalculatorWindow::UpdateTabOrder() {
  std::vector<QWidget*> chain(conditions_.begin(), conditions_.end());
  chain.insert(chain.end(), text1_.begin(), text1_.end());
  chain.insert(chain.end(), {command2_, command3_, check1_, list1_, grid1_->DataView()});
  for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);
}

VolumeTexts StandardCalculatorWindow::VolumeFieldTexts() const {
  VolumeTexts texts;
  for (int k = 0; k < kMaxCmpds; ++k) texts[k] = text1_[k]->TextStd();
  return texts;
}

void StandardCalculatorWindow::ShowVolumeTexts(const VolumeTexts& texts) {
  for (int k = 0; k < kMaxCmpds; ++k) text1_[k]->SetTextStd(texts[k]);
  // A text set to what it already was raises no change; the handling runs regardless.
  VolumeChanged();
}

void StandardCalculatorWindow::SetConditionText(NumericField* field, const std::string& text) {
  field->SetTextStd(text);
  ConditionChanged();
}

void StandardCalculatorWindow::ShowActivatedRows() {
  StandardCalculator& calc = Calculator();
  setWindowTitle(QString::fromStdString(calc.Caption()));
  for (int k = 0; k < kMaxCmpds; ++k) {
    label1_[k]->setText(QString::fromStdString(calc.CompoundName(k)));
    label1_[k]->setVisible(calc.CompoundShown(k));
    text1_[k]->setVisible(calc.VolumeShown(k));
  }
}

bool StandardCalculatorWindow::CaptureTicked() const { return check1_->isChecked(); }

void StandardCalculatorWindow::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // A window restored from the task bar is not shown anew by the main window.
  if (!event->spontaneous()) Activate();
}

void StandardCalculatorWindow::VolumeChanged() {
  StandardCalculator& calc = Calculator();
  calc.FieldChanged();
  list1_->clear();
  label16_->setText(QString::fromStdString(calc.TotalText(VolumeFieldTexts())));
}

void StandardCalculatorWindow::ConditionChanged() {
  Calculator().FieldChanged();
  list1_->clear();
}

void StandardCalculatorWindow::Calculate() {
  // The click that pressed the button also left a field; its check comes first, and a
  // refused text takes the click, so no calculation runs on it behind its message.
  if (!refusals_.WaitingChecksPassed()) return;
  CalcOutcome outcome;
  std::optional<CaptureReport> capture;
  try {
    BusyCursor busy;
    outcome = RunCalculation();
    if (CaptureTicked() && !outcome.refusal) {
      CaptureTarget target(context_.results, context_.resultsApp);
      capture = Calculator().Capture(target);
    }
  } catch (const std::exception& e) {
    context_.messages.ShowMessage(std::string("The calculation failed: ") + e.what());
    return;
  }
  ShowOutcome(outcome, capture);
}

void StandardCalculatorWindow::ShowOutcome(const CalcOutcome& outcome, const std::optional<CaptureReport>& capture) {
  ShowLines(list1_, outcome.lines);
  if (outcome.refusal) {
    context_.messages.ShowMessage(*outcome.refusal);
    if (const std::optional<int> k = outcome.focusVolume; k && *k >= 0 && *k < kMaxCmpds) {
      if (text1_[*k]->isVisible()) text1_[*k]->setFocus(Qt::OtherFocusReason);
    }
    return;
  }
  if (!capture) return;
  SelectLastLineShowingTop(list1_);
  if (context_.resultsChanged) context_.resultsChanged();
  if (capture->status != CaptureReport::Status::Written) context_.messages.ShowMessage(capture->text);
}

}  // namespace morvath
