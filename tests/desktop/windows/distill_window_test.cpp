#include "desktop/windows/distill_window.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QLabel>
#include <QProgressDialog>
#include <QThread>
#include <QTimer>

#include "desktop/windows/background_run.h"

#include "binvle_distill_fixture.h"
#include "calculators/capture_target.h"
#include "calculators/number_text.h"

namespace morvath::windowtest {
namespace {

class DistillWindowTest : public CalculatorWindowFixture {
protected:
  void SetUp() override { Open(Calculation::Distill, {"Ethanol", "Water"}); }

  const DistillCalculator& Calc() const { return static_cast<DistillWindow*>(window.get())->Calculator(); }
  double Value(const QString& name) const { return TextValue(Text(name)); }
  void Leave(const QString& fieldName) {
    Field(fieldName)->setFocus(Qt::OtherFocusReason);
    Find<QWidget>("Command4")->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
  }
  // The initial charge of the example: 5 litres of each compound, down to 4 litres.
  void RunInitialExample() {
    Type("Text2_0", "5");
    Type("Text2_1", "5");
    Type("Text7_0", "4");
    Click("Command2_0");
  }
  std::vector<bool> ShotButtons() const {
    std::vector<bool> open;
    for (int k = 0; k < 5; ++k) open.push_back(Enabled(QString("Command2_%1").arg(k)));
    return open;
  }
};

TEST_F(DistillWindowTest, FreshWindowOpensOnlyTheInitialShot) {
  EXPECT_EQ(window->objectName(), "frmDistill");
  EXPECT_EQ(window->windowTitle(), "Simple Distillation Calculator (UNIFAC)");
  EXPECT_EQ(Text("Text1"), "760");
  EXPECT_EQ(Text("Text8"), "1");
  EXPECT_EQ(Text("Text9"), "5");
  EXPECT_TRUE(Find<QCheckBox>("Check1")->isChecked());
  EXPECT_EQ(Text("Label3_0"), "Ethanol");
  EXPECT_EQ(Text("Label3_1"), "Water");
  EXPECT_FALSE(Find<QWidget>("Label3_2")->isVisible());
  EXPECT_FALSE(Find<QWidget>("Text2_2")->isVisible());
  for (int i = 0; i < 2; ++i) {
    for (int k = 2; k <= 6; ++k) EXPECT_EQ(Text(QString("Text%1_%2").arg(k).arg(i)), "0");
    EXPECT_TRUE(Enabled(QString("Text2_%1").arg(i)));
    for (int k = 3; k <= 6; ++k) EXPECT_FALSE(Enabled(QString("Text%1_%2").arg(k).arg(i)));
  }
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(Text(QString("Text7_%1").arg(k)), "0");
    EXPECT_EQ(Text(QString("Label10_%1").arg(k)), "0");
    EXPECT_EQ(Enabled(QString("Text7_%1").arg(k)), k == 0);
  }
  EXPECT_EQ(ShotButtons(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_EQ(Text("Command2_0"), "Initial");
  EXPECT_EQ(Text("Command2_1"), "Shot");
  EXPECT_FALSE(Enabled("Command1"));
  EXPECT_EQ(Text("Label6"), "Shot 1");
  EXPECT_EQ(Text("Label23"), "Final Pot");
}

TEST_F(DistillWindowTest, AllVolumesZeroRefusesTheInitialShot) {
  Click("Command2_0");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Final Volume must be less than Initial Volume"});
  EXPECT_TRUE(ListedLines().empty());
  EXPECT_EQ(ShotButtons(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(Enabled("Text2_0"));
  EXPECT_FALSE(Enabled("Command1"));
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

TEST_F(DistillWindowTest, StepRefusedOnTheWayToAShotStopsTheShot) {
  Type("Text2_0", "5");
  Type("Text7_0", "4");
  Type("Text8", "0");
  Click("Command2_0");
  QApplication::processEvents();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter a Positive Step Volume"});
  EXPECT_EQ(QApplication::focusWidget(), Field("Text8"));
  EXPECT_TRUE(ListedLines().empty());
  EXPECT_TRUE(Enabled("Command2_0"));
}

TEST_F(DistillWindowTest, FinalVolumeZeroIsRefused) {
  Type("Text2_0", "2");
  EXPECT_EQ(Text("Label10_0"), "2");
  Click("Command2_0");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Final Volume must be Non-Zero"});
}

TEST_F(DistillWindowTest, FiveAndFiveLitresDownToFour) {
  Type("Text2_0", "5");
  Type("Text2_1", "5");
  EXPECT_EQ(Text("Label10_0"), "10");
  Type("Text7_0", "4");
  Click("Command2_0");
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();

  EXPECT_NEAR(Value("Label14_0") + Value("Label14_1"), 4, 0.11);
  EXPECT_EQ(Text("Label10_1"), "4");
  // Six steps; the rows at 10 and 5 litres are sampled, and the last one at 4.
  const DistillTable& run = Calc().RunTable();
  ASSERT_EQ(run.LastRow(), 3);
  EXPECT_EQ(run(1, DistillTable::kPotVolCol), 10);
  EXPECT_EQ(run(2, DistillTable::kPotVolCol), 5);
  EXPECT_EQ(run(3, DistillTable::kPotVolCol), 4);
  const std::vector<std::string> list = ListedLines();
  EXPECT_EQ(list.front().rfind("Final Pot Temperature =", 0), 0u) << list.front();
  EXPECT_EQ(list.back(), "OK");

  EXPECT_EQ(ShotButtons(), (std::vector<bool>{false, true, false, false, false}));
  for (const char* closed : {"Text1", "Text8", "Text9", "Check1", "Text2_0", "Text7_0"})
    EXPECT_FALSE(Enabled(closed)) << closed;
  for (const char* open : {"Text3_0", "Text3_1", "Text7_1", "Label10_1", "Command1"})
    EXPECT_TRUE(Enabled(open)) << open;
  EXPECT_EQ(QApplication::focusWidget(), Find<QWidget>("Command1"));

  // The run's worksheet holds the caption, the compounds and the three sampled rows.
  ASSERT_NE(results.ResultsBook(), nullptr);
  EXPECT_EQ(resultsShown, 1);
  const Worksheet& sheet = results.ResultsBook()->ByPosition(results.ResultsBook()->Count());
  EXPECT_EQ(sheet.Cell(1, 1).text(), "Simple Distillation Calculator (UNIFAC)");
  EXPECT_EQ(sheet.Cell(2, 1).text(), "Cmpd  1=  Ethanol");
  EXPECT_EQ(sheet.Cell(4, 1).text(), "Pressure = 760. mm Hg");
  const int firstRow = 2 + 5 + static_cast<int>(list.size());  // N + 5 + L
  EXPECT_EQ(sheet.Cell(firstRow, 4).number(), 10);
  EXPECT_EQ(sheet.Cell(firstRow + 1, 4).number(), 5);
  EXPECT_EQ(sheet.Cell(firstRow + 2, 4).number(), 4);
  EXPECT_TRUE(sheet.Cell(firstRow + 3, 1).isEmpty());
  // The window writes through the calculator's Capture, as the command line does.
  ResultsWorkbook direct;
  CountingResultsWindow directWindow;
  CaptureTarget directTarget(direct, directWindow);
  ASSERT_EQ(Calc().Capture(directTarget).status, CaptureReport::Status::Written);
  EXPECT_TRUE(direct.ResultsBook()->ByPosition(1).UsedCells() == sheet.UsedCells());

  // Liquid added before shot 1 counts into its start at once.
  Type("Text3_0", "3");
  EXPECT_EQ(Text("Label10_1"), "7");
}

TEST_F(DistillWindowTest, FourFurtherShotsCloseEveryShotButton) {
  RunInitialExample();
  const int sheets = results.ResultsBook()->Count();
  Type("Text3_0", "3");
  for (int k = 1; k <= 4; ++k) {
    if (k > 1) Type(QString("Text%1_1").arg(2 + k), "2");
    Type(QString("Text7_%1").arg(k), "5");
    Click(QString("Command2_%1").arg(k));
    ASSERT_TRUE(messages.shown.empty()) << "shot " << k << ": " << messages.shown.front();
    EXPECT_NEAR(Value(QString("Label%1_0").arg(14 + k)) + Value(QString("Label%1_1").arg(14 + k)), 5, 0.11);
    if (k < 4) {
      EXPECT_TRUE(Enabled(QString("Command2_%1").arg(k + 1)));
      EXPECT_EQ(Text(QString("Label10_%1").arg(k + 1)), "5");
    }
  }
  EXPECT_EQ(ShotButtons(), (std::vector<bool>(5, false)));
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(Enabled(QString("Text7_%1").arg(k)));
  EXPECT_TRUE(Enabled("Command1"));
  EXPECT_TRUE(Enabled("Command3"));
  // Every shot rewrote the one worksheet of the run.
  EXPECT_EQ(results.ResultsBook()->Count(), sheets);
  EXPECT_EQ(resultsShown, 5);
}

TEST_F(DistillWindowTest, NewPresKeepsTheVolumesAndNeedsAFreshRunBeforeGraphing) {
  RunInitialExample();
  ASSERT_FALSE(ListedLines().empty());
  Click("Command3");
  EXPECT_TRUE(ListedLines().empty()) << "the old run's lines go with it";
  EXPECT_EQ(Text("Text2_0"), "5");
  EXPECT_EQ(Text("Text7_0"), "4");
  EXPECT_EQ(Text("Label10_0"), "10");
  EXPECT_EQ(Text("Label14_0"), "");
  EXPECT_EQ(Text("Label14_1"), "");
  EXPECT_EQ(ShotButtons(), (std::vector<bool>{true, false, false, false, false}));
  for (const char* open : {"Text1", "Text8", "Text9", "Check1", "Text2_0"}) EXPECT_TRUE(Enabled(open)) << open;
  EXPECT_TRUE(Enabled("Command1"));  // still open from the earlier run
  Click("Command1");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Run a Simulation before Graphing"});

  Click("Command4");
  EXPECT_EQ(Text("Text2_0"), "0");
  EXPECT_EQ(Text("Text7_0"), "0");
  EXPECT_EQ(Text("Label10_0"), "0");
}

// Enter runs "Initial", then the next "Shot"; a refused text stops it as a click would.
TEST_F(DistillWindowTest, EnterRunsTheShotThatIsOpenNext) {
  Type("Text2_0", "5");
  Type("Text2_1", "5");
  Type("Text7_0", "4");
  QTest::keyClick(Field("Text7_0"), Qt::Key_Return);
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(ShotButtons(), (std::vector<bool>{false, true, false, false, false}));
  EXPECT_EQ(ListedLines().back(), "OK");

  Type("Text7_1", "1-");
  QTest::keyClick(Field("Text7_1"), Qt::Key_Enter);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter a valid Volume"});
  EXPECT_EQ(ShotButtons(), (std::vector<bool>{false, true, false, false, false}));
  Type("Text7_1", "2");
  QTest::keyClick(Field("Text7_1"), Qt::Key_Enter);
  EXPECT_EQ(ShotButtons(), (std::vector<bool>{false, false, true, false, false}));
}

// The design's size first, smaller down to what the contents need; a larger window
// gives the message list the room, and a larger font a larger window with every caption
// whole.
TEST_F(DistillWindowTest, GrowsFromItsDesignSizeWithCaptionsWhole) {
  QApplication::processEvents();
  ExpectShrinksToFitAScreenAtTwiceTheScale(window.get(), window->size());
  EXPECT_GE(window->width(), 620);
  auto* list = Find<QWidget>("List1");
  const QSize listBefore = list->size();
  window->resize(window->size() + QSize(120, 80));
  QApplication::processEvents();
  EXPECT_GE(list->width(), listBefore.width() + 100);
  EXPECT_GE(list->height(), listBefore.height() + 60);
  QFont font = window->font();
  font.setPointSize(14);
  window->setFont(font);
  QApplication::processEvents();
  window->resize(window->minimumSize());
  QApplication::processEvents();
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->isVisible() && !label->wordWrap()) {
      EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
    }
}

// Long work shows its steps done of its total, and Cancel asks it to stop.
TEST_F(DistillWindowTest, LongWorkShowsItsStepsAndCancelStopsIt) {
  WorkProgress progress;
  int shownTotal = 0, shownDone = 0;
  bool cancelShown = false;
  QTimer::singleShot(kProgressDelayMs + 400, window.get(), [&] {
    auto* dialog = window->findChild<QProgressDialog*>("BusyProgress");
    ASSERT_NE(dialog, nullptr);
    shownTotal = dialog->maximum();
    shownDone = dialog->value();
    auto* cancel = dialog->findChild<QPushButton*>();
    cancelShown = cancel != nullptr && cancel->isVisible();
    if (cancel != nullptr) cancel->click();
  });
  int stoppedAt = -1;
  RunWhileBusy(
      window.get(), "Calculating...",
      [&] {
        progress.total = 32767;
        for (int step = 0; step < 32767; ++step) {
          progress.done = step;
          if (progress.stop) {
            stoppedAt = step;
            return;
          }
          QThread::usleep(100);
        }
      },
      &progress);
  EXPECT_EQ(shownTotal, 32767);
  EXPECT_GT(shownDone, 0);
  EXPECT_TRUE(cancelShown);
  EXPECT_GT(stoppedAt, 0);
}

TEST_F(DistillWindowTest, LeavingAFieldChecksIt) {
  struct Case {
    const char* field;
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"Text1", "0", "Enter a valid Pressure"},        {"Text8", "0", "Enter a Positive Step Volume"},
      {"Text9", "-1", "Enter a Positive Step Volume"}, {"Text2_1", "-", "Enter a valid Volume"},
      {"Text7_0", "1-", "Enter a valid Volume"},       {"Text8", "0.5", nullptr},
  };
  for (const Case& c : cases) {
    messages.shown.clear();
    Type(c.field, c.text);
    Leave(c.field);
    if (c.message == nullptr) {
      EXPECT_TRUE(messages.shown.empty()) << c.field;
      continue;
    }
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message}) << c.field;
    EXPECT_EQ(QApplication::focusWidget(), Field(c.field)) << c.field;
    EXPECT_EQ(Text(c.field), c.text);
    Type(c.field, "1");
  }
}

}  // namespace
}  // namespace morvath::windowtest
