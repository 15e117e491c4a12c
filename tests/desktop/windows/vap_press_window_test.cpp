// The vapour pressure window, and the behaviour the four standard calculator windows
// share, driven through their widgets.
#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>

#include "calculators/vap_press_calculator.h"
#include "desktop/windows/window_parts.h"
#include "standard_window_fixture.h"

namespace morvath::testing {
namespace {

// A calculation's name for the names of the test cases.
std::string CaseName(Calculation calculation) {
  switch (calculation) {
    case Calculation::VapPress: return "VapPress";
    case Calculation::BoilPt: return "BoilPt";
    case Calculation::Saturation: return "Saturation";
    case Calculation::BinVLE: return "BinVLE";
    case Calculation::Distill: return "Distill";
    case Calculation::DewPt: return "DewPt";
    case Calculation::TernaryMap: return "TernaryMap";
  }
  return "";
}

// One standard window with the numeric fields it has.
struct WindowCase {
  Calculation calcType;
  std::vector<std::string> names;
  const char* volumeField;  // the first volume field that is shown
  std::vector<const char*> conditionFields;
  const char* designCaption;
  const char* activatedCaption;
};

std::ostream& operator<<(std::ostream& os, const WindowCase& c) { return os << CaseName(c.calcType); }

const WindowCase kWindows[] = {
    {Calculation::VapPress,
     {"Ethanol", "Water"},
     "Text1_0",
     {"Text2"},
     "Vapor Pressure Calculator",
     "Vapor Pressure Calculator (UNIFAC)"},
    {Calculation::BoilPt,
     {"Ethanol", "Water"},
     "Text1_0",
     {"Text2"},
     "Boiling Point Calculator",
     "Boiling Point Calculator (UNIFAC)"},
    {Calculation::Saturation,
     {"Diethyl ether", "Ethanol", "Water"},
     "Text1_1",
     {"Text2", "Text3"},
     "Form1",
     "Saturation Point Calculator (UNIFAC)"},
    {Calculation::DewPt,
     {"Ethanol", "Water"},
     "Text1_0",
     {"Text2"},
     "Dew Point Calculator",
     "Dew Point Calculator (UNIFAC)"},
};

class SharedFamilies : public StandardWindowFixture, public ::testing::WithParamInterface<WindowCase> {
protected:
  void SetUp() override {
    Open(GetParam().calcType, GetParam().names);
    // The saturation window's defaults are not reachable at 25 C and 760 mm Hg with these
    // compounds; a lower pressure makes the calculation run to its end.
    if (GetParam().calcType == Calculation::Saturation) Type("Text2", "300");
  }
  std::vector<const char*> NumericFields() const {
    std::vector<const char*> fields = GetParam().conditionFields;
    fields.push_back(GetParam().volumeField);
    return fields;
  }
  void CalculateShown() {
    Click("Command3");
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
    ASSERT_TRUE(ResultsGrid()->isVisible());
    ASSERT_FALSE(ListedLines().empty());
  }
};

TEST_P(SharedFamilies, ActivationShowsTheModelAndTheSelectedCompounds) {
  EXPECT_EQ(window->windowTitle().toStdString(), GetParam().activatedCaption);
  const int n = static_cast<int>(GetParam().names.size());
  for (int k = 0; k < 6; ++k) {
    const QString label = QString("Label1_%1").arg(k);
    EXPECT_EQ(Label(label)->isVisible(), k < n) << k;
    if (k < n) {
      EXPECT_EQ(Text(label), GetParam().names[k]);
    }
  }
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_TRUE(ListedLines().empty());
  EXPECT_TRUE(CaptureBox()->isChecked());
  EXPECT_EQ(Text("Label16"), "1");
}

TEST_P(SharedFamilies, DesignCaptionUntilShown) {
  const CalculatorWindowContext context{state, results, resultsWindow, messages, {}};
  std::unique_ptr<QWidget> fresh(CreateCalculatorWindow(GetParam().calcType, context));
  EXPECT_EQ(fresh->windowTitle().toStdString(), GetParam().designCaption);
  EXPECT_EQ(fresh->objectName().isEmpty(), false);
}

TEST_P(SharedFamilies, LettersBeepAndAreDroppedNumericKeysPass) {
  for (const char* name : NumericFields()) {
    NumericField* field = Field(name);
    QSignalSpy beeps(field, &NumericField::keyRefused);
    Type(name, "1x-.5");
    EXPECT_EQ(field->text().toStdString(), "1-.5") << name;
    EXPECT_EQ(beeps.count(), 1) << name;
  }
}

TEST_P(SharedFamilies, EnterInAnyFieldCalculates) {
  for (const char* name : NumericFields()) {
    Field(name)->setFocus(Qt::OtherFocusReason);
    QTest::keyClick(Field(name), Qt::Key_Return);
    ASSERT_TRUE(messages.shown.empty()) << name << ": " << messages.shown.front();
    EXPECT_TRUE(ResultsGrid()->isVisible()) << name;
    EXPECT_FALSE(ListedLines().empty()) << name;
    Field(name)->SetTextStd(Field(name)->TextStd());
  }
}

// Enter leaves the field as a click on "Calculate" does: a refused text stops it.
TEST_P(SharedFamilies, EscClosesTheWindow) {
  Field(GetParam().volumeField)->setFocus(Qt::OtherFocusReason);
  QTest::keyClick(Field(GetParam().volumeField), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
}

TEST_P(SharedFamilies, EnterAfterARefusedTextShowsOnlyItsMessage) {
  Type(GetParam().volumeField, "");
  QTest::keyClick(Field(GetParam().volumeField), Qt::Key_Enter);
  QApplication::processEvents();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter a valid Volume"});
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), Field(GetParam().volumeField));
}

// At the design's size, and at the desktop's usual font sizes, every caption shows
// whole; the window may be made smaller, and the results grid and list take the room of
// a larger one.
TEST_P(SharedFamilies, CaptionsWholeAndTheResultsGrowWithTheWindow) {
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
  for (QLabel* label : window->findChildren<QLabel*>())
    if (label->isVisible() && !label->text().isEmpty()) {
      EXPECT_GE(label->width(), label->minimumSizeHint().width()) << label->objectName().toStdString();
    }
  QApplication::processEvents();
  const QSize first = window->size();
  ExpectShrinksToFitAScreenAtTwiceTheScale(window.get(), first);
  const QSize gridBefore = ResultsGrid()->size();
  const QSize listBefore = Find<QWidget>("List1")->size();
  window->resize(first + QSize(150, 100));  // the offscreen screen is small
  QApplication::processEvents();
  // Most of the room; the names and fields keep the rest.
  EXPECT_GE(ResultsGrid()->width(), gridBefore.width() + 100);
  EXPECT_GE(ResultsGrid()->height(), gridBefore.height() + 60);
  EXPECT_EQ(Find<QWidget>("List1")->width(), ResultsGrid()->width());
  EXPECT_EQ(Find<QWidget>("List1")->height(), listBefore.height());
  EXPECT_EQ(Find<QWidget>("Command2")->height(), Find<QWidget>("Command3")->height());
}

TEST_P(SharedFamilies, ALargerFontWidensTheWindowInsteadOfCuttingCaptions) {
  QFont font = window->font();
  font.setPointSize(14);
  window->setFont(font);
  QApplication::processEvents();
  window->resize(window->minimumSizeHint());
  QApplication::processEvents();
  for (QAbstractButton* button : window->findChildren<QAbstractButton*>())
    EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
  for (QLineEdit* field : window->findChildren<QLineEdit*>())
    if (field->isVisible()) {
      EXPECT_GE(field->height(), field->sizeHint().height()) << field->objectName().toStdString();
    }
}

// Tab goes through the fields in reading order, the buttons, the list and the grid, and
// out of the grid again rather than from cell to cell.
TEST_P(SharedFamilies, TabGoesThroughTheFieldsInReadingOrderThenTheButtons) {
  CalculateShown();
  std::vector<std::string> expected(GetParam().conditionFields.begin(), GetParam().conditionFields.end());
  for (int k = 0; k < 6; ++k) {
    const QString name = QString("Text1_%1").arg(k);
    if (Field(name)->isVisible()) expected.push_back(name.toStdString());
  }
  for (const char* control : {"Command2", "Command3", "Check1", "List1", "Grid1"}) expected.push_back(control);
  Field(GetParam().conditionFields.front())->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(TabChain(), expected);
}

TEST_P(SharedFamilies, ClickSelectsTheWholeText) {
  for (const char* name : NumericFields()) {
    NumericField* field = Field(name);
    field->deselect();
    QTest::mouseClick(field, Qt::LeftButton);
    EXPECT_EQ(field->selectedText(), field->text()) << name;
    EXPECT_FALSE(field->text().isEmpty()) << name;
  }
}

TEST_P(SharedFamilies, AnyChangeHidesTheGridAndEmptiesTheList) {
  for (const char* name : NumericFields()) {
    CalculateShown();
    const std::string kept = Field(name)->TextStd();
    QTest::mouseClick(Field(name), Qt::LeftButton);
    QTest::keyClick(Field(name), Qt::Key_End);
    QTest::keyClick(Field(name), '0');
    EXPECT_FALSE(ResultsGrid()->isVisible()) << name;
    EXPECT_TRUE(ListedLines().empty()) << name;
    Field(name)->SetTextStd(kept);
  }
}

TEST_P(SharedFamilies, VolumeChangeRecomputesTheTotal) {
  Type(GetParam().volumeField, "2.5");
  EXPECT_EQ(Text("Label16"), "2.5");
  Click("Command2");
  EXPECT_EQ(Text("Label16"), "1");
  EXPECT_EQ(Field(GetParam().volumeField)->TextStd(), "1");
}

TEST_P(SharedFamilies, ClosingIsNeverRefused) {
  Type(GetParam().volumeField, "-");  // not a volume; the window closes all the same
  QWidget* closing = window.release();
  closing->setAttribute(Qt::WA_DeleteOnClose);
  QSignalSpy destroyed(closing, &QObject::destroyed);
  EXPECT_TRUE(closing->close());
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QApplication::processEvents();
  EXPECT_EQ(destroyed.count(), 1);
  EXPECT_TRUE(messages.shown.empty());
}

INSTANTIATE_TEST_SUITE_P(StandardWindows, SharedFamilies, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return CaseName(info.param.calcType); });

// Leaving a field: the message, the focus back and the text as typed, or nothing.
struct LeaveCase {
  Calculation calcType;
  const char* field;
  const char* typed;
  const char* message;  // "" when the text is accepted
};

std::ostream& operator<<(std::ostream& os, const LeaveCase& c) {
  return os << CaseName(c.calcType) << " " << c.field << " '" << c.typed << "'";
}

class LeavingAField : public StandardWindowFixture, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingAField, ChecksTheText) {
  const LeaveCase& c = GetParam();
  Open(c.calcType, c.calcType == Calculation::Saturation ? std::vector<std::string>{"n-Pentane", "Water"}
                                                         : std::vector<std::string>{"Water"});
  Type(c.field, c.typed);
  Leave(c.field);
  EXPECT_EQ(Field(c.field)->TextStd(), c.typed);
  if (*c.message == '\0') {
    EXPECT_TRUE(messages.shown.empty());
    EXPECT_FALSE(Field(c.field)->hasFocus());
  } else {
    EXPECT_EQ(messages.shown, std::vector<std::string>{c.message});
    EXPECT_TRUE(Field(c.field)->hasFocus());
  }
}

INSTANTIATE_TEST_SUITE_P(
    StandardWindows, LeavingAField,
    ::testing::Values(LeaveCase{Calculation::VapPress, "Text2", "-273", "Enter a valid Temperature"},
                      LeaveCase{Calculation::VapPress, "Text2", "-272", ""},
                      LeaveCase{Calculation::VapPress, "Text2", "1-2", "Enter a valid Temperature"},
                      LeaveCase{Calculation::VapPress, "Text1_0", "", "Enter a valid Volume"},
                      LeaveCase{Calculation::VapPress, "Text1_0", "-1", "Enter a valid Volume"},
                      LeaveCase{Calculation::VapPress, "Text1_0", "0", ""},
                      LeaveCase{Calculation::BoilPt, "Text2", "0", "Enter a valid Pressure"},
                      LeaveCase{Calculation::BoilPt, "Text2", "0.5", ""},
                      LeaveCase{Calculation::BoilPt, "Text1_0", "", "Enter a valid Volume"},
                      LeaveCase{Calculation::DewPt, "Text2", "0", "Enter a valid Pressure"},
                      LeaveCase{Calculation::DewPt, "Text1_0", "-1", "Enter a valid Volume"},
                      LeaveCase{Calculation::Saturation, "Text2", "-", "Enter a valid Pressure"},
                      LeaveCase{Calculation::Saturation, "Text3", "-273", "Enter a valid Temeperature"},
                      LeaveCase{Calculation::Saturation, "Text3", "-272", ""},
                      LeaveCase{Calculation::Saturation, "Text1_1", "", "Enter a valid Volume"}),
    [](const ::testing::TestParamInfo<LeaveCase>& info) {
      // "VapPress_Text2_minus273": the typed text spelt out, "empty" for none.
      std::string typed;
      for (const char* p = info.param.typed; *p; ++p)
        typed += *p == '-' ? std::string("minus") : *p == '.' ? std::string("point") : std::string(1, *p);
      return CaseName(info.param.calcType) + "_" + info.param.field + "_" + (typed.empty() ? "empty" : typed);
    });

class VapPressWindowTest : public StandardWindowFixture {};

// Reference: the database's Antoine constants for water, 10^(7.990737 - 1687.537 /
// (230.17 + 25)) = 23.8426 mm Hg (the CRC Handbook's steam table gives 23.76 mm Hg).
TEST_F(VapPressWindowTest, PureWaterAt25CWithTheIdealModel) {
  Open(Calculation::VapPress, {"Water"}, ActivityModel::Ideal);
  EXPECT_EQ(window->windowTitle().toStdString(), "Vapor Pressure Calculator (Ideal)");
  CaptureBox()->setChecked(false);
  Click("Command3");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ListedLines(), (std::vector<std::string>{"Total Pressure 23.84 mm Hg", "OK"}));
  EXPECT_TRUE(ResultsGrid()->isVisible());
  EXPECT_EQ(GridRow(0), (std::vector<std::string>{"", "Liq Vol", "Liq Vol Frac", "Liq Mol Frac", "Pure VapPress",
                                                  "Gamma", "Vap Part Press", "Vap Mol Frac", "Vap Vol Frac"}));
  EXPECT_EQ(GridRow(1),
            (std::vector<std::string>{"", "(Liters)", "", "", "(mm Hg)", "", "(mm Hg)", "", "(as liquid)"}));
  EXPECT_EQ(GridRow(2), (std::vector<std::string>{"Water", "1", "1.0000000", "1.0000000", "23.84", "1.00000", "23.84",
                                                  "1.0000000", "1.0000000"}));
  EXPECT_EQ(results.ResultsBook(), nullptr);  // capture box cleared: nothing written
  EXPECT_EQ(resultsShown, 0);
}

// The window hands the typed texts to the calculation and shows what it returns.
TEST_F(VapPressWindowTest, EthanolAndWaterWithUnifacShowsTheCalculation) {
  Open(Calculation::VapPress, {"Ethanol", "Water"});
  CaptureBox()->setChecked(false);
  Type("Text2", "40");
  Type("Text1_0", "2");
  Type("Text1_1", "3");
  EXPECT_EQ(Text("Label16"), "5");
  Click("Command3");

  simpletest::CalculatorWindow<VapPressCalculator, VapPressInputs> apart(state);
  apart.inputs.temperature = "40";
  apart.inputs.volumes = {"2", "3", "0", "0", "0", "0"};
  apart.Calculate();

  ExpectShows(apart.calc.Lines(), apart.grid, 4);
  ASSERT_GE(ListedLines().size(), 2u);
  EXPECT_EQ(ListedLines().back(), "OK");
  EXPECT_EQ(GridRow(2)[0], "Ethanol");
  EXPECT_EQ(GridRow(3)[1], "3");
  // The total line is the sum of the partial pressures shown.
  const double total = std::stod(GridRow(2)[6]) + std::stod(GridRow(3)[6]);
  const std::string line = ListedLines()[ListedLines().size() - 2];
  ASSERT_EQ(line.rfind("Total Pressure ", 0), 0u);
  EXPECT_NEAR(std::stod(line.substr(15)), total, 0.011);
}

TEST_F(VapPressWindowTest, ZeroTotalVolumeIsRefusedWithTheFocusOnTheFirstVolume) {
  Open(Calculation::VapPress, {"Ethanol", "Water"});
  Type("Text1_0", "0");
  EXPECT_EQ(Text("Label16"), "0");
  Field("Text2")->setFocus();
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Total Volume must be Non Zero"});
  EXPECT_TRUE(Field("Text1_0")->hasFocus());
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

// The capture frame: caption, temperature line, list lines, then the grid as shown.
TEST_F(VapPressWindowTest, CaptureLandsInTheResultsWorkbook) {
  Open(Calculation::VapPress, {"Ethanol", "Water"});
  Click("Command3");
  ASSERT_TRUE(messages.shown.empty());
  ASSERT_NE(results.ResultsBook(), nullptr);
  EXPECT_EQ(resultsShown, 1);
  EXPECT_NE(std::find(resultsWindow.calls.begin(), resultsWindow.calls.end(), "SetCaption Morvath Results"),
            resultsWindow.calls.end());
  // The capture ran under the busy cursor, which is gone afterwards.
  EXPECT_EQ(resultsWindow.cursorDuringCapture, Qt::WaitCursor);
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);

  const Worksheet& sheet = results.ResultsBook()->ByPosition(1);
  EXPECT_EQ(sheet.Name(), "1");
  ExpectCaptureFrame(sheet, "Vapor Pressure Calculator (UNIFAC)", "Temperature = 25. C");
  // Reading the list for the capture left its last line selected.
  EXPECT_EQ(Find<QListWidget>("List1")->currentRow(), static_cast<int>(ListedLines().size()) - 1);

  Click("Command3");
  EXPECT_EQ(results.ResultsBook()->Count(), 2);
  EXPECT_EQ(results.ResultsBook()->ByPosition(2).Name(), " 2");
  EXPECT_EQ(resultsShown, 2);
}

// The list has room for a calculation's usual eight lines at the desktop's usual font
// sizes; after a calculation with more, its first lines (the warnings) are in view.
TEST_F(VapPressWindowTest, TheListShowsEightLinesAndItsTopAfterACalculation) {
  const QFont before = QApplication::font();
  for (int points : {9, 14}) {
    SCOPED_TRACE(points);
    QFont font = before;
    font.setPointSize(points);
    QApplication::setFont(font);
    Open(Calculation::VapPress, {"o-Xylene", "Propionic acid", "Ethanol", "Water", "Benzene", "Toluene"},
         ActivityModel::Ideal);
    for (int k = 0; k < 6; ++k) Type(QString("Text1_%1").arg(k), "1");
    Type("Text2", "-212");
    Click("Command3");
    QApplication::processEvents();
    auto* list = Find<QListWidget>("List1");
    ASSERT_GT(list->count(), kListLines);
    EXPECT_GE(list->viewport()->height(), kListLines * list->sizeHintForRow(0));
    EXPECT_EQ(list->verticalScrollBar()->value(), 0);
    EXPECT_EQ(list->currentRow(), list->count() - 1);  // as the capture left it
    window.reset();
  }
  QApplication::setFont(before);
}

// Pressing "Calculate" leaves the field: its refusal takes the click.
TEST_F(VapPressWindowTest, FieldRefusedOnTheWayToCalculateStopsTheCalculation) {
  Open(Calculation::VapPress, {"Ethanol", "Water"});
  Type("Text2", "-");
  QTest::mouseClick(Find<QPushButton>("Command3"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter a valid Temperature"});
  EXPECT_TRUE(Field("Text2")->hasFocus());
  EXPECT_TRUE(ListedLines().empty());
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

TEST_F(VapPressWindowTest, TemperatureKeepsItsTextAcrossClear) {
  Open(Calculation::VapPress, {"Ethanol", "Water"});
  EXPECT_EQ(Field("Text2")->TextStd(), "25");
  Type("Text2", "30");
  Type("Text1_1", "4");
  Click("Command2");
  EXPECT_EQ(Field("Text2")->TextStd(), "30");
  EXPECT_EQ(Field("Text1_0")->TextStd(), "1");
  EXPECT_EQ(Field("Text1_1")->TextStd(), "0");
}

}  // namespace
}  // namespace morvath::testing
