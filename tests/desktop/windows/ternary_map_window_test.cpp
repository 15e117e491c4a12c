// The ternary map window, driven through its widgets.
#include <QCheckBox>
#include <QPushButton>

#include "desktop/windows/line_chart_view.h"
#include "desktop/windows/ternary_map_window.h"
#include "opened_window_fixture.h"

namespace morvath::testing {
namespace {

struct QuietResults : ResultsApplication {
  void ShowMinimized() override {}
  void SetVisible() override {}
  void SetCaption(const std::string&) override {}
  void ArrangeCascade() override {}
};

class TernaryMapWindowTest : public OpenedWindowFixture<QuietResults> {
protected:
  TernaryMapWindow* Map() const { return static_cast<TernaryMapWindow*>(window.get()); }
};

TEST_F(TernaryMapWindowTest, CalculateListsTheAzeotropesAndDrawsTheMap) {
  Open(Calculation::TernaryMap, {"Ethanol", "Water", "Benzene"});
  EXPECT_EQ(window->windowTitle().toStdString(), "Ternary Map (UNIFAC)");
  Map()->Calculate();
  const std::vector<std::string> lines = ListedLines();
  ASSERT_FALSE(lines.empty());
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "Azeotrope at 63.97 C of Ethanol 0.2707, Water 0.1939, Benzene 0.5355 (mol): unstable node, "
                      "heterogeneous"),
            lines.end());
  EXPECT_EQ(lines.back(), "OK");
  const PlotData& plot = Map()->Chart()->Plot();
  EXPECT_EQ(plot.xTitle.rfind("Mole fractions", 0), 0u);
  window->findChild<QCheckBox*>()->setChecked(true);
  EXPECT_EQ(Map()->Chart()->Plot().xTitle.rfind("Volume fractions", 0), 0u);
  EXPECT_FALSE(Map()->Chart()->DataText().isEmpty());
}

TEST_F(TernaryMapWindowTest, CaptureWritesTheAzeotropeTableAndTheCurvesPoints) {
  Open(Calculation::TernaryMap, {"Ethanol", "Water", "Benzene"});
  Map()->CaptureBox()->setChecked(true);
  Map()->Calculate();
  EXPECT_EQ(resultsShown, 1);
  ASSERT_NE(results.ResultsBook(), nullptr);
  const Workbook& book = *results.ResultsBook();
  const Worksheet& sheet = book.ByPosition(book.Count());
  const std::vector<std::string> lines = ListedLines();
  EXPECT_EQ(sheet.Cell(1, 1).text(), "Ternary Map (UNIFAC)");
  const int table = 3 + static_cast<int>(lines.size());
  EXPECT_EQ(sheet.Cell(table, 1).text(), "Compounds");
  EXPECT_EQ(sheet.Cell(table + 7, 1).text(), "Ethanol/Water/Benzene");
  EXPECT_EQ(sheet.Cell(table + 9, 1).text(), "Curve");
  EXPECT_EQ(sheet.Cell(table + 10, 1).number(), 1.0);
  EXPECT_TRUE(sheet.Cell(table + 10, 6).isNumber());
}

TEST_F(TernaryMapWindowTest, TheReadOutGivesTheCompositionAndBubbleTemperatureUnderTheMouse) {
  Open(Calculation::TernaryMap, {"Ethanol", "Water", "Benzene"});
  Map()->Calculate();
  QApplication::processEvents();
  LineChartView* chart = Map()->Chart();
  const QPointF centre = chart->chart()->mapToPosition(QPointF(0.5, 0.3), chart->chart()->series().front());
  Map()->ShowReadOutAt(chart->mapFromScene(centre));
  const std::string text = Map()->ReadOut()->text().toStdString();
  EXPECT_EQ(text.rfind("x1 = ", 0), 0u) << text;
  EXPECT_NE(text.find(" C"), std::string::npos) << text;
}

TEST_F(TernaryMapWindowTest, NextRefusesTheMapWithoutThreeCompounds) {
  NextRequest request;
  request.shownNames[0] = "Ethanol";
  request.shownNames[1] = "Water";
  request.NumCmpds = 2;
  request.CalcType = Calculation::TernaryMap;
  request.ternarySelectedWhileDisabled = true;
  const NextOutcome next = RunNextStep(request, BundledDatabase(), state, models);
  EXPECT_FALSE(next.openCalculator);
  EXPECT_EQ(next.message.value_or(""), kNotTernaryMessage);
  EXPECT_TRUE(next.deselectTernary);
}

}  // namespace
}  // namespace morvath::testing
