// The saturation window driven through its widgets.
#include <QScrollBar>
#include <cctype>
#include <ostream>

#include "calculators/saturate_calculator.h"
#include "standard_window_fixture.h"

namespace morvath::testing {
namespace {

class SaturateWindowTest : public StandardWindowFixture {};

TEST_F(SaturateWindowTest, ActivationShowsTheSoluteWithoutAVolumeField) {
  Open(Calculation::Saturation, {"n-Pentane", "Ethanol", "Water"});
  EXPECT_EQ(window->windowTitle().toStdString(), "Saturation Point Calculator (UNIFAC)");
  EXPECT_EQ(Text("Label1_0"), "n-Pentane");
  EXPECT_TRUE(Label("Label1_0")->isVisible());
  EXPECT_FALSE(Field("Text1_0")->isVisible());
  EXPECT_EQ(Field("Text1_0")->TextStd(), "0");
  EXPECT_TRUE(Field("Text1_1")->isVisible());
  EXPECT_TRUE(Field("Text1_2")->isVisible());
  EXPECT_FALSE(Field("Text1_3")->isVisible());
  EXPECT_EQ(Field("Text1_1")->TextStd(), "1");
  EXPECT_EQ(Field("Text2")->TextStd(), "760");
  EXPECT_EQ(Field("Text3")->TextStd(), "25");
  EXPECT_EQ(Text("Label16"), "1");
  for (const char* heading : {"Label7", "Label6", "Label2"}) EXPECT_TRUE(Label(heading)->isVisible()) << heading;
}

// Reference, computed separately from the database's rows for n-pentane (Antoine 6.852957,
// 1064.84, 232.014; 72.151 g/mol; 0.6262 kg/L) and water, with the Ideal model: in steps
// of 0.0002 the total vapour pressure first reaches 400 mm Hg at a solute volume fraction
// of 0.9552; inside that step Raoult's law gives 400 mm Hg (394.50 + 5.50) at 0.9551866,
// that is 0.9551866 / 0.0448134 = 21.31 L or 13.35 kg per litre of water.
TEST_F(SaturateWindowTest, PentaneInWaterWithTheIdealModel) {
  Open(Calculation::Saturation, {"n-Pentane", "Water"}, ActivityModel::Ideal);
  CaptureBox()->setChecked(false);
  Type("Text2", "400");
  Click("Command3");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ListedLines(), (std::vector<std::string>{"Solvent will dissolve 13.35 Kilograms n-Pentane", "OK"}));
  const std::vector<std::string> solute = GridRow(2), solvent = GridRow(3);
  EXPECT_EQ(solute[0], "n-Pentane");
  EXPECT_EQ(solute[1], "21.31");
  EXPECT_EQ(solute[2], "0.9551866");
  EXPECT_EQ(solvent[0], "Water");
  EXPECT_EQ(solvent[1], "1.00");
  EXPECT_EQ(solvent[2], "0.0448134");
  EXPECT_EQ(solute[6], "394.50");
  EXPECT_EQ(solvent[6], "5.50");
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

// The window hands the typed texts to the calculation and shows what it returns.
TEST_F(SaturateWindowTest, EtherInEthanolAndWaterWithUnifacShowsTheCalculation) {
  Open(Calculation::Saturation, {"Diethyl ether", "Ethanol", "Water"});
  CaptureBox()->setChecked(false);
  Type("Text2", "300");
  Type("Text3", "20");
  Type("Text1_2", "2");
  EXPECT_EQ(Text("Label16"), "3");
  Click("Command3");

  simpletest::CalculatorWindow<SaturateCalculator, SaturateInputs> apart(state);
  apart.inputs.pressure = "300";
  apart.inputs.temperature = "20";
  apart.inputs.volumes = {"0", "1", "2", "0", "0", "0"};
  apart.Calculate();

  EXPECT_TRUE(messages.shown.empty());
  ExpectShows(apart.calc.Lines(), apart.grid, 5);
  ASSERT_GE(ListedLines().size(), 2u);
  EXPECT_EQ(ListedLines()[ListedLines().size() - 2].rfind("Solvent will dissolve ", 0), 0u);
}

// In a large font the result line is wider than the list; its scroll bar comes below
// the three lines rather than over the third.
TEST_F(SaturateWindowTest, AWideResultLineLeavesThreeLinesInView) {
  Open(Calculation::Saturation, {"Diethyl ether", "Ethanol", "Water"});
  QFont font = window->font();
  font.setPointSize(14);
  window->setFont(font);
  CaptureBox()->setChecked(false);
  Type("Text2", "300");
  Click("Command3");
  QApplication::processEvents();
  auto* list = Find<QListWidget>("List1");
  ASSERT_EQ(ListedLines().size(), 2u);
  ASSERT_TRUE(list->horizontalScrollBar()->isVisible());
  EXPECT_GE(list->viewport()->height(), 3 * list->sizeHintForRow(0));
}

TEST_F(SaturateWindowTest, CaptureListStartsInRowFour) {
  Open(Calculation::Saturation, {"n-Pentane", "Water"}, ActivityModel::Ideal);
  Type("Text2", "400");
  Click("Command3");
  ASSERT_TRUE(messages.shown.empty());
  ASSERT_NE(results.ResultsBook(), nullptr);
  EXPECT_EQ(resultsShown, 1);
  const Worksheet& sheet = results.ResultsBook()->ByPosition(1);
  EXPECT_EQ(SheetText(sheet, 1, 1), "Saturation Point Calculator (Ideal)");
  EXPECT_EQ(SheetText(sheet, 2, 1), "System Pressure = 400. mm Hg");
  EXPECT_EQ(SheetText(sheet, 3, 1), "System Temperature =25. C");
  EXPECT_EQ(SheetText(sheet, 4, 1), "Solvent will dissolve 13.35 Kilograms n-Pentane");
  EXPECT_EQ(SheetText(sheet, 5, 1), "OK");
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 9; ++c) EXPECT_EQ(SheetText(sheet, 6 + r, c + 1), GridRow(r)[c]) << r << "," << c;
}

// The refusals: the message alone, an empty list and nothing captured.
struct RefusalCase {
  std::vector<std::string> names;
  const char* pressure;
  const char* message;
};

void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.message; }

class SaturateRefusals : public StandardWindowFixture, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(SaturateRefusals, ShowOnlyTheMessage) {
  Open(Calculation::Saturation, GetParam().names, ActivityModel::Ideal);
  Type("Text2", GetParam().pressure);
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{GetParam().message});
  EXPECT_TRUE(ListedLines().empty());
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

// n-pentane boils at 25 C below 512.7 mm Hg, diethyl ether below 534.2 mm Hg (their Antoine
// rows); water's vapour pressure at 25 C is 23.8 mm Hg.
INSTANTIATE_TEST_SUITE_P(
    SaturateWindow, SaturateRefusals,
    ::testing::Values(
        RefusalCase{{"n-Pentane"}, "400", "Solvent Volume must be Non Zero"},
        RefusalCase{{"Water", "Ethanol"}, "760", "The Temperature must be Above the Solute Boiling Point"},
        RefusalCase{{"n-Pentane", "Diethyl ether"}, "400", "The Temperature must be Below the Solvent Boiling Point"}),
    [](const ::testing::TestParamInfo<RefusalCase>& info) {
      std::string name;
      for (const char* p = info.param.message; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
      return name;
    });

TEST_F(SaturateWindowTest, ZeroSolventPutsTheFocusOnTheFirstSolventField) {
  Open(Calculation::Saturation, {"n-Pentane", "Water"}, ActivityModel::Ideal);
  Type("Text1_1", "0");
  Field("Text2")->setFocus();
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Solvent Volume must be Non Zero"});
  EXPECT_TRUE(Field("Text1_1")->hasFocus());
}

TEST_F(SaturateWindowTest, ClearResetsTheSolventToOneLitreOfTheFirstSolvent) {
  Open(Calculation::Saturation, {"n-Pentane", "Ethanol", "Water"});
  Type("Text1_1", "0");
  Type("Text1_2", "5");
  EXPECT_EQ(Text("Label16"), "5");
  Click("Command2");
  EXPECT_EQ(Field("Text1_1")->TextStd(), "1");
  EXPECT_EQ(Field("Text1_2")->TextStd(), "0");
  EXPECT_EQ(Field("Text1_0")->TextStd(), "0");
  EXPECT_EQ(Text("Label16"), "1");
}

}  // namespace
}  // namespace morvath::testing
