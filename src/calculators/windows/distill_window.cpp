#include "calculators/windows/distill_window.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

#include "calculators/capture_target.h"
#include "calculators/distill_graph_data.h"
#include "calculators/windows/background_run.h"
#include "calculators/windows/dist_graph_window.h"
#include "calculators/windows/numeric_field.h"
#include "calculators/windows/window_parts.h"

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
constexpr int kSettingsLabelWidth = 124;
constexpr int kSettingsFieldWidth = 64;
constexpr int kListLeft = kMargin + kSettingsLabelWidth + kSettingsFieldWidth + 48;
constexpr int kCommandWidth = 100;
constexpr int kMinWidth = 620;
constexpr int kHeight = kSettingsTop + 4 * 26 + kMargin;

int ColLeft(int i) { return kMargin + kHeadWidth + kGap + i * (kColWidth + kGap); }
// Table rows: 0 "Init Vol", then "Final Pot" and "Shot k" in turn; row 2k is shot k.
int RowTop(int row) { return kFirstRowTop + row * (kRowHeight + kGap); }

}  // namespace

DistillWindow::DistillWindow(const CalculatorWindowContext& context, QWidget* parent)
    : QWidget(parent), context_(context), calc_(context_.state) {
  setObjectName("frmDistill");
  SetCalculatorWindowFlags(this);
  QFont font = this->font();
  font.setPointSizeF(kWindowFontPoints);
  setFont(font);
  calc_.Integration().Bubble.precise = context_.preciseBubblePoints;
  BuildControls();
  ShowState();
  // Enter runs the shot that is open next: "Initial", then each "Shot".
  PressOnEnter(this, [this]() -> QAbstractButton* {
    for (QPushButton* shot : command2_)
      if (shot->isEnabled()) return shot;
    return nullptr;
  });
  volumes_[0][0]->setFocus(Qt::OtherFocusReason);
}

NumericField* DistillWindow::AddField(const QString& name, const QRect& place, DistillField field, int index) {
  auto* text = new NumericField(this);
  text->setObjectName(name);
  text->setGeometry(place);
  text->SetLeaveCheck([this, field, index](const std::string&) { return calc_.LeaveField(field, index); },
                      [this](const std::string& message) {
                        refusals_.Refused();
                        context_.messages.ShowMessage(message);
                      });
  connect(text, &QLineEdit::textEdited, this, [this, field, index](const QString& value) {
    calc_.SetText(field, index, value.toStdString());
    ShowState();
  });
  return text;
}

void DistillWindow::BuildControls() {
  const int n = std::clamp(context_.state.NumCmpds, 1, kMaxCmpds);
  const int totalLeft = ColLeft(n);
  const int buttonLeft = totalLeft + kTotalWidth + 6;
  const int width = std::max(kMinWidth, buttonLeft + kButtonWidth + kMargin);
  setFixedSize(width, kHeight);

  for (int i = 0; i < kMaxCmpds; ++i) {
    label3_[i] = AddLabel(this, QString("Label3_%1").arg(i), QString(), QRect(ColLeft(i), kMargin, kColWidth, kNamesHeight));
    label3_[i]->setWordWrap(true);
    label3_[i]->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  }
  AddLabel(this, "Label11", "Total Vol", QRect(totalLeft, kMargin, kTotalWidth, kNamesHeight))
      ->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);

  for (int k = 0; k < kDistillShots; ++k) {
    const int shotTop = RowTop(2 * k);
    const int potTop = RowTop(2 * k + 1);
    const QString heading = k == 0 ? "Init Vol" : QString("Shot %1").arg(k);
    AddLabel(this, k == 0 ? QString("Label4") : QString("Label%1").arg(5 + k), heading,
             QRect(kMargin, shotTop, kHeadWidth, kRowHeight));
    AddLabel(this, QString("Label%1").arg(19 + k), "Final Pot", QRect(kMargin, potTop, kHeadWidth, kRowHeight));
    const DistillField field = ChargeField(k);
    for (int i = 0; i < kMaxCmpds; ++i) {
      volumes_[k][i] =
          AddField(QString("Text%1_%2").arg(2 + k).arg(i), QRect(ColLeft(i), shotTop, kColWidth, kRowHeight), field, i);
      finalPot_[k][i] =
          AddBorderedLabel(this, QString("Label%1_%2").arg(14 + k).arg(i), QRect(ColLeft(i), potTop, kColWidth, kRowHeight));
    }
    label10_[k] = AddBorderedLabel(this, QString("Label10_%1").arg(k), QRect(totalLeft, shotTop, kTotalWidth, kRowHeight));
    text7_[k] = AddField(QString("Text7_%1").arg(k), QRect(totalLeft, potTop, kTotalWidth, kRowHeight), DistillField::FinalVolume, k);
    command2_[k] = new QPushButton(k == 0 ? "&Initial" : "&Shot", this);
    command2_[k]->setObjectName(QString("Command2_%1").arg(k));
    command2_[k]->setGeometry(buttonLeft, shotTop - 1, kButtonWidth, kRowHeight + 2);
    connect(command2_[k], &QPushButton::clicked, this, [this, k] { RunShot(k); });
  }

  const int fieldLeft = kMargin + kSettingsLabelWidth;
  AddLabel(this, "Label1", "Pressure", QRect(kMargin, kSettingsTop, kSettingsLabelWidth, kRowHeight));
  text1_ = AddField("Text1", QRect(fieldLeft, kSettingsTop, kSettingsFieldWidth, kRowHeight), DistillField::Pressure, 0);
  AddLabel(this, "Label2", "mm Hg", QRect(fieldLeft + kSettingsFieldWidth + 4, kSettingsTop, 44, kRowHeight));
  // Every volume of the window is in litres.
  AddLabel(this, "LitresNote", "Liters", QRect(kMargin, kMargin, kHeadWidth, kNamesHeight))
      ->setAlignment(Qt::AlignLeft | Qt::AlignBottom);
  AddLabel(this, "StepUnit", "L", QRect(fieldLeft + kSettingsFieldWidth + 4, kSettingsTop + 26, 44, kRowHeight));
  AddLabel(this, "CaptureStepUnit", "L", QRect(fieldLeft + kSettingsFieldWidth + 4, kSettingsTop + 52, 44, kRowHeight));
  AddLabel(this, "Label12", "Integration Step Vol", QRect(kMargin, kSettingsTop + 26, kSettingsLabelWidth, kRowHeight));
  text8_ = AddField("Text8", QRect(fieldLeft, kSettingsTop + 26, kSettingsFieldWidth, kRowHeight), DistillField::StepVolume, 0);
  AddLabel(this, "Label13", "Data Capture Step Vol", QRect(kMargin, kSettingsTop + 52, kSettingsLabelWidth, kRowHeight));
  text9_ = AddField("Text9", QRect(fieldLeft, kSettingsTop + 52, kSettingsFieldWidth, kRowHeight), DistillField::CaptureStepVolume, 0);

  const int commandLeft = width - kMargin - kCommandWidth;
  list1_ = new QListWidget(this);
  list1_->setObjectName("List1");
  list1_->setGeometry(kListLeft, kSettingsTop, commandLeft - 10 - kListLeft, kHeight - kMargin - kSettingsTop);

  check1_ = new QCheckBox("Capture &Calc", this);
  check1_->setObjectName("Check1");
  check1_->setGeometry(commandLeft, kSettingsTop, kCommandWidth, kRowHeight);
  connect(check1_, &QCheckBox::clicked, this, [this](bool ticked) {
    calc_.SetCapture(ticked);
    ShowState();
  });
  const std::pair<const char*, const char*> commands[] = {{"Command4", "&Reset"}, {"Command3", "New &Pres"}, {"Command1", "&Graph"}};
  for (int c = 0; c < 3; ++c) {
    auto* button = new QPushButton(commands[c].second, this);
    button->setObjectName(commands[c].first);
    button->setGeometry(commandLeft, kSettingsTop + 26 * (c + 1), kCommandWidth, 24);
    if (c == 0) connect(button, &QPushButton::clicked, this, [this] { Reset(); });
    if (c == 1) connect(button, &QPushButton::clicked, this, [this] { NewPres(); });
    if (c == 2) {
      command1_ = button;
      connect(button, &QPushButton::clicked, this, [this] { Graph(); });
    }
  }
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
    RunWhileBusy(this, kCalculatingLine, [this, k, &outcome] { outcome = calc_.Shot(k); }, &progress);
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
    window->PlotGraphs(calc_.RunTable());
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
  const std::pair<NumericField*, std::pair<const std::string*, bool>> settings[] = {
      {text1_, {&inputs.pressure, open.pressure}},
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
