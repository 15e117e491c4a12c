#include "desktop/windows/distill_window.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "calculators/capture_target.h"
#include "calculators/distill_graph_data.h"
#include "desktop/windows/background_run.h"
#include "desktop/windows/dist_graph_window.h"
#include "desktop/windows/numeric_field.h"
#include "desktop/windows/window_parts.h"

namespace morvath {
namespace {

// Pixel places: the table of a heading column, the compound columns, the totals and
// the buttons; under it the run settings and the message list, the commands on the right.
constexpr int kMargin = 8;
constexpr int kHeadWidth = 60;
constexpr int kColWidth = 80;
constexpr int kGap = 4;
constexpr int kTotalWidth = 72;
constexpr int kButtonWidth = 64;
constexpr int kNamesHeight = 40;
constexpr int kRowHeight = 22;
constexpr int kFirstRowTop = kMargin + kNamesHeight + 6;
constexpr int kTableBottom = kFirstRowTop + 10 * (kRowHeight + kGap);
constexpr int kSettingsTop = kTableBottom + 6;
constexpr int kSettingsFieldWidth = 64;
constexpr int kCommandWidth = 100;
constexpr int kMinWidth = 620;
constexpr int kHeight = kSettingsTop + 4 * 26 + kMargin;

int ColLeft(int i) { return kMargin + kHeadWidth + kGap + i * (kColWidth + kGap); }

}  // namespace

DistillWindow::DistillWindow(const CalculatorWindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context), calc_(context_.state) {
  setObjectName("frmDistill");
  SetCalculatorWindowFlags(this);
  setWindowFlag(Qt::WindowMaximizeButtonHint);  // it grows: the list takes the room
  calc_.Integration().Bubble.precise = context_.preciseBubblePoints;
  BuildControls();
  ShowState();
  // Enter runs the shot that is open next: "Initial", then each "Shot".
  CloseOnEscape(this);
  PressOnEnter(this, [this]() -> QAbstractButton* {
    for (QPushButton* shot : command2_)
      if (shot->isEnabled()) return shot;
    return nullptr;
  });
  volumes_[0][0]->setFocus(Qt::OtherFocusReason);
}

NumericField* DistillWindow::AddField(const QString& name, DistillField field, int index) {
  auto* text = new NumericField(this);
  text->setObjectName(name);
  text->SetLeaveCheck([this, field, index](const std::string&) { return calc_.LeaveField(field, index); },
                      refusals_.ShowingThrough(context_.messages));
  connect(text, &QLineEdit::textEdited, this, [this, field, index](const QString& value) {
    calc_.SetText(field, index, value.toStdString());
    ShowState();
  });
  return text;
}

void DistillWindow::BuildControls() {
  const int n = std::clamp(context_.state.NumCmpds, 1, kMaxCmpds);
  // The design's size for n compounds: the window opens no smaller and grows from it.
  design_ = QSize(std::max(kMinWidth, ColLeft(n) + kTotalWidth + 6 + kButtonWidth + kMargin), kHeight);

  // The table: the compound columns, the totals and the shot buttons; a row of fields
  // for each shot's charge and one of labels for its final pot.
  auto* table = new QGridLayout;
  table->setHorizontalSpacing(kGap);
  table->setVerticalSpacing(kGap);
  constexpr int kTotalCol = 1 + kMaxCmpds, kButtonCol = kTotalCol + 1;
  // Every volume of the window is in litres.
  table->addWidget(AddLabel(this, "LitresNote", "Liters"), 0, 0, Qt::AlignLeft | Qt::AlignBottom);
  for (int i = 0; i < kMaxCmpds; ++i) {
    label3_[i] = AddLabel(this, QString("Label3_%1").arg(i), QString());
    label3_[i]->setWordWrap(true);
    label3_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
    label3_[i]->setMinimumHeight(kNamesHeight);
    table->addWidget(label3_[i], 0, 1 + i);
    table->setColumnMinimumWidth(1 + i, i < n ? kColWidth : 0);
    table->setColumnStretch(1 + i, i < n ? 1 : 0);
  }
  QLabel* totalCaption = AddLabel(this, "Label11", "Total Vol");
  totalCaption->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  table->addWidget(totalCaption, 0, kTotalCol);
  table->setColumnMinimumWidth(0, kHeadWidth);
  table->setColumnMinimumWidth(kTotalCol, kTotalWidth);
  table->setColumnMinimumWidth(kButtonCol, kButtonWidth);

  for (int k = 0; k < kDistillShots; ++k) {
    const int shotRow = 1 + 2 * k, potRow = 2 + 2 * k;
    const QString heading = k == 0 ? "Init Vol" : QString("Shot %1").arg(k);
    table->addWidget(AddLabel(this, k == 0 ? QString("Label4") : QString("Label%1").arg(5 + k), heading), shotRow, 0);
    table->addWidget(AddLabel(this, QString("Label%1").arg(19 + k), "Final Pot"), potRow, 0);
    const DistillField field = ChargeField(k);
    for (int i = 0; i < kMaxCmpds; ++i) {
      volumes_[k][i] = AddField(QString("Text%1_%2").arg(2 + k).arg(i), field, i);
      finalPot_[k][i] = AddBorderedLabel(this, QString("Label%1_%2").arg(14 + k).arg(i));
      table->addWidget(volumes_[k][i], shotRow, 1 + i);
      table->addWidget(finalPot_[k][i], potRow, 1 + i);
    }
    label10_[k] = AddBorderedLabel(this, QString("Label10_%1").arg(k));
    text7_[k] = AddField(QString("Text7_%1").arg(k), DistillField::FinalVolume, k);
    table->addWidget(label10_[k], shotRow, kTotalCol);
    table->addWidget(text7_[k], potRow, kTotalCol);
    command2_[k] = new QPushButton(k == 0 ? "&Initial" : "&Shot", this);
    command2_[k]->setObjectName(QString("Command2_%1").arg(k));
    connect(command2_[k], &QPushButton::clicked, this, [this, k] { RunShot(k); });
    table->addWidget(command2_[k], shotRow, kButtonCol);
  }
  for (int k = 0; k < kDistillShots; ++k)
    for (QWidget* cell : {static_cast<QWidget*>(label10_[k]), static_cast<QWidget*>(text7_[k])})
      cell->setMinimumHeight(kRowHeight);

  // The run's settings, each with its unit.
  auto* settings = new QGridLayout;
  settings->setVerticalSpacing(4);
  const struct {
    const char* captionName;
    const char* caption;
    const char* fieldName;
    DistillField field;
    NumericField** target;
    const char* unitName;
    const char* unit;
  } rows[] = {
      {"Label1", "Pressure", "Text1", DistillField::Pressure, &text1_, "Label2", "mm Hg"},
      {"Label12", "Integration Step Vol", "Text8", DistillField::StepVolume, &text8_, "StepUnit", "L"},
      {"Label13", "Data Capture Step Vol", "Text9", DistillField::CaptureStepVolume, &text9_, "CaptureStepUnit", "L"},
  };
  int r = 0;
  for (const auto& row : rows) {
    settings->addWidget(AddLabel(this, row.captionName, row.caption), r, 0);
    *row.target = AddField(row.fieldName, row.field, 0);
    (*row.target)->setMinimumWidth(kSettingsFieldWidth);
    settings->addWidget(*row.target, r, 1);
    settings->addWidget(AddLabel(this, row.unitName, row.unit), r, 2);
    ++r;
  }
  settings->setRowStretch(r, 1);

  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setMinimumWidth(kColWidth * 2);

  auto* commands = new QVBoxLayout;
  commands->setSpacing(4);
  check1_ = new QCheckBox("Capture &Calc", this);
  check1_->setObjectName("Check1");
  connect(check1_, &QCheckBox::clicked, this, [this](bool ticked) {
    calc_.SetCapture(ticked);
    ShowState();
  });
  commands->addWidget(check1_);
  const std::pair<const char*, const char*> buttons[] = {{"Command4", "&Reset"},
                                                         {"Command3", "New &Pres"},
                                                         {"Command1", "&Graph"}};
  for (int c = 0; c < 3; ++c) {
    auto* button = new QPushButton(buttons[c].second, this);
    button->setObjectName(buttons[c].first);
    button->setMinimumWidth(kCommandWidth);
    commands->addWidget(button);
    if (c == 0) connect(button, &QPushButton::clicked, this, [this] { Reset(); });
    if (c == 1) connect(button, &QPushButton::clicked, this, [this] { NewPres(); });
    if (c == 2) {
      command1_ = button;
      connect(button, &QPushButton::clicked, this, [this] { Graph(); });
    }
  }
  commands->addStretch(1);

  auto* lower = new QHBoxLayout;
  lower->addLayout(settings);
  lower->addSpacing(kMargin);
  lower->addWidget(list1_, 1);
  lower->addSpacing(kMargin);
  lower->addLayout(commands);

  auto* whole = new QVBoxLayout(this);
  whole->setContentsMargins(kMargin, kMargin, kMargin, kMargin);
  whole->addLayout(table);
  whole->addSpacing(6);
  whole->addLayout(lower, 1);
  KeepLeastSize();
  resize(design_.expandedTo(minimumSize()));
}

void DistillWindow::KeepLeastSize() {
  KeepButtonCaptionsWhole(this);
  const QSize least = layout()->minimumSize();
  if (minimumSize() != least) setMinimumSize(least);
}

bool DistillWindow::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Polish) KeepLeastSize();
  return handled;
}

DistGraphWindow* DistillWindow::GraphWindow() const { return graphWindow_.data(); }

void DistillWindow::Reset() {
  if (!refusals_.WaitingChecksPassed()) return;
  calc_.Reset();
  ShowState();
}

void DistillWindow::NewPres() {
  if (!refusals_.WaitingChecksPassed()) return;
  calc_.NewPres();
  ShowState();
}

void DistillWindow::RunShot(int k) {
  if (!refusals_.WaitingChecksPassed()) return;
  // What the shot shows first, while it runs.
  ShowLines(list1_, {kCalculatingLine});
  command1_->setEnabled(false);
  DistillShotOutcome outcome;
  WorkProgress progress;
  calc_.Integration().Progress = &progress;
  try {
    RunWhileBusy(
        this, kCalculatingLine, [this, k, &outcome] { outcome = calc_.Shot(k); }, &progress);
    calc_.Integration().Progress = nullptr;
  } catch (const std::exception& e) {
    calc_.Integration().Progress = nullptr;
    ShowState();
    context_.messages.ShowMessage(std::string("The shot failed: ") + e.what());
    return;
  }
  // The capture writes into the results window's workbook, so it runs here rather than
  // on the worker.
  std::optional<CaptureReport> capture;
  if (outcome.ran && calc_.Inputs().capture) {
    CaptureTarget target(context_.results, context_.resultsApp);
    capture = calc_.Capture(target);
    if (context_.resultsChanged) context_.resultsChanged();
  }
  ShowState();
  if (outcome.refusal) context_.messages.ShowMessage(*outcome.refusal);
  if (capture && capture->status != CaptureReport::Status::Written) context_.messages.ShowMessage(capture->text);
  if (outcome.focusGraph) command1_->setFocus(Qt::OtherFocusReason);
}

void DistillWindow::Graph() {
  if (!refusals_.WaitingChecksPassed()) return;
  if (std::optional<std::string> message = calc_.GraphCheck()) {
    context_.messages.ShowMessage(*message);
    return;
  }
  // A graph that cannot be loaded is left as it is, without a message.
  try {
    DistGraphWindow* window =
        DistGraphWindow::OpenFor(this, DistillLegend(context_.state.Cmpds, context_.state.NumCmpds), context_.messages);
    graphWindow_ = window;
    window->show();
    window->raise();
    window->PlotGraphs(calc_.PlotInput());
  } catch (...) {
  }
}

void DistillWindow::ShowState() {
  const DistillInputs& inputs = calc_.Inputs();
  const DistillLabels& labels = calc_.Labels();
  const DistillControls& open = calc_.Controls();
  setWindowTitle(QString::fromStdString(calc_.Caption()));
  for (int i = 0; i < kMaxCmpds; ++i) {
    const bool shown = i < open.visibleColumns;
    label3_[i]->setVisible(shown);
    SetTextIfChanged(label3_[i], labels.compoundNames[i]);
    for (int k = 0; k < kDistillShots; ++k) {
      NumericField* volume = volumes_[k][i];
      volume->setVisible(shown);
      volume->setEnabled(open.Charge(k));
      SetTextIfChanged(volume, inputs.Charge(k)[i]);
      finalPot_[k][i]->setVisible(shown);
      SetTextIfChanged(finalPot_[k][i], labels.finalPot[k][i]);
    }
  }
  for (int k = 0; k < kDistillShots; ++k) {
    SetTextIfChanged(text7_[k], inputs.finalVolume[k]);
    text7_[k]->setEnabled(open.finalVolume[k]);
    command2_[k]->setEnabled(open.shot[k]);
    SetTextIfChanged(label10_[k], labels.startTotal[k]);
    label10_[k]->setEnabled(open.startTotal[k]);
  }
  const std::pair<NumericField*, std::pair<const std::string*, bool>> settings[] =
      {{text1_, {&inputs.pressure, open.pressure}},
       {text8_, {&inputs.stepVolume, open.stepVolume}},
       {text9_, {&inputs.captureStepVolume, open.captureStepVolume}}};
  for (const auto& [field, state] : settings) {
    SetTextIfChanged(field, *state.first);
    field->setEnabled(state.second);
  }
  check1_->setChecked(inputs.capture);
  check1_->setEnabled(open.capture);
  command1_->setEnabled(open.graph);
  ShowLines(list1_, calc_.Lines());
}

QWidget* CreateDistillWindow(const CalculatorWindowContext& context) { return new DistillWindow(context); }

}  // namespace morvath
