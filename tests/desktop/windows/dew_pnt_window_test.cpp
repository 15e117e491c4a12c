// The dew point window driven through its widgets.
#include "calculators/dew_pnt_calculator.h"
#include "standard_window_fixture.h"

namespace morvath::testing {
namespace {

class DewPntWindowTest : public StandardWindowFixture {};

// Water's Antoine constants (7.990737, 1687.537, 230.17) put its vapour pressure at
// 760 mm Hg at 100.077 C: pure steam condenses there, to pure water.
TEST_F(DewPntWindowTest, PureSteamAt760WithTheIdealModel) {
  Open(Calculation::DewPt, {"Water"}, ActivityModel::Ideal);
  EXPECT_EQ(window->objectName().toStdString(), "frmDewPnt");
  EXPECT_EQ(window->windowTitle().toStdString(), "Dew Point Calculator (Ideal)");
  EXPECT_EQ(Field("Text2")->TextStd(), "760");
  EXPECT_EQ(Field("Text1_0")->TextStd(), "1");
  CaptureBox()->setChecked(false);
  Click("Command3");
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(ListedLines(), (std::vector<std::string>{"Dew Point 100.08 C", "OK"}));
  EXPECT_EQ(GridRow(2), (std::vector<std::string>{"Water", "1", "1.0000000", "1.0000000", "760.00", "1.00000", "760.00",
                                                  "1.0000000", "1.0000000"}));
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

// The window hands the typed texts to the calculation and shows what it returns.
TEST_F(DewPntWindowTest, EthanolAndWaterWithUnifacShowsTheCalculation) {
  Open(Calculation::DewPt, {"Ethanol", "Water"});
  CaptureBox()->setChecked(false);
  Type("Text2", "500");
  Type("Text1_1", "3");
  Click("Command3");

  simpletest::CalculatorWindow<DewPntCalculator, DewPntInputs> apart(state);
  apart.inputs.pressure = "500";
  apart.inputs.volumes = {"1", "3", "0", "0", "0", "0"};
  apart.Calculate();
  ASSERT_TRUE(apart.calc.Solve().converged());

  ExpectShows(apart.calc.Lines(), apart.grid, 4);
  ASSERT_GE(ListedLines().size(), 2u);
  EXPECT_EQ(ListedLines()[ListedLines().size() - 2].rfind("Dew Point ", 0), 0u);
  EXPECT_EQ(GridRow(3)[8], "0.7500000");
  EXPECT_NEAR(std::stod(GridRow(2)[6]) + std::stod(GridRow(3)[6]), 500.0, 0.02);
}

// The litres entered are the vapour's: their column says so, in the window and in the
// capture, beside the droplet's fractions.
TEST_F(DewPntWindowTest, TheVolumeColumnIsHeadedAsTheVapours) {
  Open(Calculation::DewPt, {"Ethanol", "Water"});
  Click("Command3");
  ASSERT_TRUE(messages.shown.empty());
  EXPECT_EQ(GridText(0, 1), "Vap Vol");
  EXPECT_EQ(GridText(1, 1), "(L as liquid)");
  EXPECT_EQ(GridText(0, 2), "Liq Vol Frac");
  ASSERT_NE(results.ResultsBook(), nullptr);
  ExpectCaptureFrame(results.ResultsBook()->ByPosition(1), "Dew Point Calculator (UNIFAC)",
                     "System Pressure = 760. mm Hg");
}

TEST_F(DewPntWindowTest, CaptureWritesThePressureLine) {
  Open(Calculation::DewPt, {"Ethanol", "Water"});
  Click("Command3");
  ASSERT_TRUE(messages.shown.empty());
  ASSERT_NE(results.ResultsBook(), nullptr);
  ExpectCaptureFrame(results.ResultsBook()->ByPosition(1), "Dew Point Calculator (UNIFAC)",
                     "System Pressure = 760. mm Hg");
}

TEST_F(DewPntWindowTest, ZeroTotalAndABadPressureAreRefused) {
  Open(Calculation::DewPt, {"Ethanol", "Water"});
  Type("Text1_0", "0");
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Total Volume must be Non Zero"});
  EXPECT_TRUE(ListedLines().empty());
  messages.shown.clear();
  Type("Text2", "0");
  Leave("Text2");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter a valid Pressure"});
}

TEST_F(DewPntWindowTest, ReopeningResetsPressureAndVolumes) {
  Open(Calculation::DewPt, {"Ethanol", "Water"});
  Type("Text2", "300");
  Type("Text1_1", "2");
  Open(Calculation::DewPt, {"Ethanol", "Water"});
  EXPECT_EQ(Field("Text2")->TextStd(), "760");
  EXPECT_EQ(Field("Text1_1")->TextStd(), "0");
  EXPECT_EQ(Text("Label16"), "1");
}

}  // namespace
}  // namespace morvath::testing
