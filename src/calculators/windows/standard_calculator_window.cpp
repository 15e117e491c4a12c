#include "calculators/windows/standard_calculator_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QShowEvent>
#include <QTableView>
#include <exception>

#include "calculators/capture_target.h"
#include "calculators/windows/background_run.h"
#include "calculators/windows/grid_view.h"
#include "calculators/windows/numeric_field.h"

namespace morvath {

namespace {

// Every caption fits its control at this size with the twips-to-pixels places.
constexpr int kFontPointSize = 8;
constexpr double kGridFontPointSize = 7.5;
constexpr int kLabelHeight = 255;  // twips

void SetBordered(QLabel* label) {
  label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
  label->setLineWidth(1);
}

// Twips to pixels at 15 twips per pixel.
QRect Twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }
QRect Twips(const QRect& twips) { return Twips(twips.x(), twips.y(), twips.width(), twips.height()); }

}  // namespace

StandardCalculatorWindow::StandardCalculatorWindow(const CalculatorWindowContext& context, const char* objectName,
                                                   const std::string& designCaption, const StandardPlaces& places)
    : QWidget(nullptr,
              Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                  Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      context_(context) {
  setObjectName(objectName);
  setWindowTitle(QString::fromStdString(designCaption));
  QFont small = font();
  small.setPointSize(kFontPointSize);
  setFont(small);
  setFixedSize(Twips(0, 0, places.client.width(), places.client.height()).size());
  BuildSharedControls(places);
}

StandardCalculatorWindow::~StandardCalculatorWindow() {
  // The view refers to grid_, which goes before the children do.
  delete grid1_;
}

void StandardCalculatorWindow::BuildSharedControls(const StandardPlaces& places) {
  for (int k = 0; k < kMaxCmpds; ++k) {
    QLabel* label = new QLabel(this);
    label->setObjectName(QString("Label1_%1").arg(k));
    SetBordered(label);
    label->setGeometry(Twips(120, places.rowY[k], 1575, kLabelHeight));
    label->hide();
    label1_[k] = label;

    NumericField* field = new NumericField(this);
    field->setObjectName(QString("Text1_%1").arg(k));
    field->setGeometry(Twips(1800, places.rowY[k], 975, 285));
    field->hide();
    field->SetLeaveCheck(&StandardCalculator::LeaveVolume, [this](const std::string& message) { LeaveRefused(message); });
    connect(field, &QLineEdit::textChanged, this, &StandardCalculatorWindow::VolumeChanged);
    text1_[k] = field;
  }
  AddLabel("Label2", "Liters", places.liters);
  AddLabel("Label3", "Total", places.totalCaption);
  label16_ = new QLabel(this);
  label16_->setObjectName("Label16");
  SetBordered(label16_);
  label16_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  label16_->setGeometry(Twips(places.total));

  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setGeometry(Twips(places.list));

  grid1_ = new GridView(grid_, this);
  grid1_->setObjectName("Grid1");
  grid1_->setGeometry(Twips(places.grid));
  // The headings ("Pure VapPress") fit the grid's 1200-twip columns a size smaller.
  QFont gridFont = font();
  gridFont.setPointSizeF(kGridFontPointSize);
  grid1_->setFont(gridFont);
  // The view's style sheet keeps its tables from taking the font from it.
  for (QTableView* table : grid1_->findChildren<QTableView*>()) table->setFont(gridFont);

  command2_ = new QPushButton("Clear", this);
  command2_->setObjectName("Command2");
  command2_->setGeometry(Twips(1800, places.buttonsY, 975, 375));
  connect(command2_, &QPushButton::clicked, this, [this] { Clear(); });

  command3_ = new QPushButton("Calculate", this);
  command3_->setObjectName("Command3");
  command3_->setGeometry(Twips(3000, places.buttonsY, 2535, 375));
  connect(command3_, &QPushButton::clicked, this, &StandardCalculatorWindow::Calculate);

  check1_ = new QCheckBox("Capture Calculation", this);
  check1_->setObjectName("Check1");
  check1_->setGeometry(Twips(5640, places.buttonsY, 1695, 375));
  check1_->setChecked(true);
  // On screens whose fonts run wider, the caption keeps its full width.
  if (check1_->sizeHint().width() > check1_->width())
    check1_->resize(check1_->sizeHint().width(), check1_->height());
  UpdateTabOrder();
}

QLabel* StandardCalculatorWindow::AddLabel(const char* name, const char* text, QPoint twips) {
  QLabel* label = new QLabel(text, this);
  label->setObjectName(name);
  const QRect place = Twips(twips.x(), twips.y(), 0, kLabelHeight);
  label->setGeometry(place.x(), place.y(), label->sizeHint().width(), place.height());
  return label;
}

NumericField* StandardCalculatorWindow::AddConditionField(const char* captionName, const char* caption,
                                                          const char* fieldName, const char* designText,
                                                          const char* unitName, const char* unit, QPoint twips,
                                                          std::optional<std::string> (*check)(const std::string&),
                                                          bool captionRightAligned) {
  const int x = twips.x(), y = twips.y();
  QLabel* label = new QLabel(caption, this);
  label->setObjectName(captionName);
  label->setGeometry(Twips(x, y, 975, kLabelHeight));
  if (captionRightAligned) label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  NumericField* field = new NumericField(this);
  field->setObjectName(fieldName);
  field->setGeometry(Twips(x + 1080, y, 975, 285));
  field->setText(designText);
  field->SetLeaveCheck(check, [this](const std::string& message) { LeaveRefused(message); });
  connect(field, &QLineEdit::textChanged, this, &StandardCalculatorWindow::ConditionChanged);

  AddLabel(unitName, unit, QPoint(x + 2160, y));
  conditions_.push_back(field);
  UpdateTabOrder();
  return field;
}

void StandardCalculatorWindow::UpdateTabOrder() {
  std::vector<QWidget*> chain(conditions_.begin(), conditions_.end());
  chain.insert(chain.end(), text1_.begin(), text1_.end());
  chain.insert(chain.end(), {command2_, command3_, check1_});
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

void StandardCalculatorWindow::LeaveRefused(const std::string& message) {
  refusals_.Refused();
  context_.messages.ShowMessage(message);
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
  // The capture read the list line by line, which leaves the last line selected.
  if (list1_->count() > 0) list1_->setCurrentRow(list1_->count() - 1);
  if (context_.resultsChanged) context_.resultsChanged();
  if (capture->status != CaptureReport::Status::Written) context_.messages.ShowMessage(capture->text);
}

}  // namespace morvath
