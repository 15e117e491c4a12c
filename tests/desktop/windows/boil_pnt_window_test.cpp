// The boiling point window driven through its widgets.
#include "calculators/boil_pnt_calculator.h"
#include "standard_window_fixture.h"

namespace morvath::testing {
namespace {

class BoilPntWindowTest : public StandardWindowFixture {};

// Reference, computed separately from the database's Antoine constants for water
// (7.990737, 1687.537, 230.17): the boiling point is 100.077 C; the solver's steps
// T += ln(760 / p) from 298 K stop once p is within 0.5 % of 760 mm Hg, at
// p = 756.25 mm Hg (99.932 C), one step beyond at 99.943 C.
TEST_F(BoilPntWindowTest, PureWaterAt760WithTheIdealModel) {
  Open(Calculation::BoilPt, {"Water"}, ActivityModel::Ideal);
  EXPECT_EQ(window->windowTitle().toStdString(), "Boiling Point Calculator (Ideal)");
  EXPECT_EQ(Field("Text2")->TextStd(), "760");
  CaptureBox()->setChecked(false);
  Click("Command3");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ListedLines(), (std::vector<std::string>{"Boiling Point 99.94 C", "OK"}));
  const std::vector<std::string> row = GridRow(2);
  EXPECT_EQ(row[0], "Water");
  EXPECT_EQ(row[1], "1");
  EXPECT_EQ(row[3], "1.0000000");
  EXPECT_EQ(row[4], "756.25");
  EXPECT_EQ(row[6], "756.25");
  EXPECT_EQ(row[5], "1.00000");
  EXPECT_EQ(row[7], "1.0000000");
  EXPECT_EQ(row[8], "1.0000000");
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

// The window hands the typed texts to the calculation and shows what it returns.
TEST_F(BoilPntWindowTest, EthanolAndWaterWithUnifacShowsTheCalculation) {
  Open(Calculation::BoilPt, {"Ethanol", "Water"});
  CaptureBox()->setChecked(false);
  Type("Text2", "500");
  Type("Text1_1", "3");
  Click("Command3");

  simpletest::CalculatorWindow<BoilPntCalculator, BoilPntInputs> apart(state);
  apart.inputs.pressure = "500";
  apart.inputs.volumes = {"1", "3", "0", "0", "0", "0"};
  apart.Calculate();

  ExpectShows(apart.calc.Lines(), apart.grid, 4);
  ASSERT_GE(ListedLines().size(), 2u);
  EXPECT_EQ(ListedLines().back(), "OK");
  EXPECT_EQ(ListedLines()[ListedLines().size() - 2].rfind("Boiling Point ", 0), 0u);
  // At the bubble point the partial pressures add up to the pressure, within the
  // solver's 0.5 %.
  EXPECT_NEAR(std::stod(GridRow(2)[6]) + std::stod(GridRow(3)[6]), 500.0, 2.5);
}

TEST_F(BoilPntWindowTest, CaptureWritesThePressureLine) {
  Open(Calculation::BoilPt, {"Ethanol", "Water"});
  Click("Command3");
  ASSERT_TRUE(messages.shown.empty());
  ASSERT_NE(results.ResultsBook(), nullptr);
  EXPECT_EQ(resultsShown, 1);
  ExpectCaptureFrame(results.ResultsBook()->ByPosition(1), "Boiling Point Calculator (UNIFAC)",
                     "System Pressure = 760. mm Hg");
}

// Toluene and water hardly mix: the window shows both liquids' columns after the
// standard ones, and no single Gamma, and captures them as shown.
TEST_F(BoilPntWindowTest, TwoLiquidPhasesShowEachPhaseAndNoSingleGamma) {
  Open(Calculation::BoilPt, {"Toluene", "Water"});
  Type("Text1_1", "1");
  Click("Command3");
  ASSERT_TRUE(messages.shown.empty());
  EXPECT_EQ(ListedLines().back(), "OK");
  EXPECT_EQ(GridText(0, 9), "Phase 1 Mol Frac");
  EXPECT_EQ(GridText(0, 12), "Phase 2 Gamma");
  for (int row : {2, 3}) {
    EXPECT_EQ(GridText(row, 5), "") << row;
    EXPECT_NE(GridText(row, 12), "") << row;
  }
  // Phase 1, richer in toluene, is nearly pure toluene.
  EXPECT_GT(std::stod(GridText(2, 9)), 0.99);
  ASSERT_NE(results.ResultsBook(), nullptr);
  const Worksheet& sheet = results.ResultsBook()->ByPosition(1);
  bool captured = false;
  for (int r = 1; r <= 30 && !captured; ++r) captured = SheetText(sheet, r, 10) == "Phase 1 Mol Frac";
  EXPECT_TRUE(captured);
}

TEST_F(BoilPntWindowTest, ZeroTotalVolumeIsRefused) {
  Open(Calculation::BoilPt, {"Ethanol", "Water"});
  Type("Text1_0", "0");
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Total Volume must be Non Zero"});
  EXPECT_TRUE(Field("Text1_0")->hasFocus());
  EXPECT_TRUE(ListedLines().empty());
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

// Every opening starts from the defaults, whatever the last window was left holding.
TEST_F(BoilPntWindowTest, ReopeningResetsPressureAndVolumes) {
  Open(Calculation::BoilPt, {"Ethanol", "Water"});
  Type("Text2", "300");
  Type("Text1_1", "2");
  Open(Calculation::BoilPt, {"Ethanol", "Water"});
  EXPECT_EQ(Field("Text2")->TextStd(), "760");
  EXPECT_EQ(Field("Text1_0")->TextStd(), "1");
  EXPECT_EQ(Field("Text1_1")->TextStd(), "0");
  EXPECT_EQ(Text("Label16"), "1");
}

}  // namespace
}  // namespace morvath::testing
