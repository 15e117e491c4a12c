#include "desktop/windows/dist_graph_window.h"

#include <gtest/gtest.h>
#include <QAreaSeries>
#include <QChart>
#include <QClipboard>
#include <QFile>
#include <QImage>
#include <QLineSeries>
#include <QPushButton>
#include <QValueAxis>

#include "binvle_distill_fixture.h"
#include "charts/chart_builder.h"
#include "desktop/windows/distill_window.h"
#include "support/temp_folder.h"

namespace morvath::windowtest {
namespace {

class DistGraphWindowTest : public CalculatorWindowFixture {
protected:
  void TearDown() override { delete DistGraphWindow::Current(); }

  const DistillCalculator& Calc() const { return static_cast<DistillWindow*>(window.get())->Calculator(); }
  // Types a shot's volumes and final total and runs it.
  void Shot(int k, const std::vector<const char*>& volumes, const char* finalTotal) {
    for (size_t i = 0; i < volumes.size(); ++i) Type(QString("Text%1_%2").arg(2 + k).arg(i), volumes[i]);
    Type(QString("Text7_%1").arg(k), finalTotal);
    Click(QString("Command2_%1").arg(k));
    ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
  }
  static std::vector<QXYSeries*> Series(DistGraphWindow* graphs, int g) { return SeriesOf(graphs->Graph(g)); }
  // Every set of graph g against every integration step of the run: x the distilled
  // volume, y column firstCol + set, rows firstRow .. the last; then one vertical
  // line at the end of each shot.
  void ExpectRows(DistGraphWindow* graphs, int g, int firstCol, int firstRow) {
    const DistillTable& run = Calc().RunSteps();
    const std::vector<QXYSeries*> sets = Series(graphs, g);
    const size_t curves = g == 0 ? 1u : static_cast<size_t>(state.NumCmpds);
    ASSERT_EQ(sets.size(), curves + Calc().ShotEnds().size()) << g;
    for (size_t m = curves; m < sets.size(); ++m) {
      ASSERT_EQ(sets[m]->points().size(), 2);
      EXPECT_EQ(sets[m]->points()[0].x(), Calc().ShotEnds()[m - curves]);
    }
    for (size_t k = 0; k < curves; ++k) {
      const QList<QPointF> points = sets[k]->points();
      ASSERT_EQ(points.size(), run.LastRow() - firstRow + 1) << g;
      for (int r = firstRow; r <= run.LastRow(); ++r) {
        EXPECT_EQ(points[r - firstRow].x(), run(r, DistillTable::kDistVolCol)) << g << " row " << r;
        EXPECT_EQ(points[r - firstRow].y(), run(r, firstCol + static_cast<int>(k))) << g << " row " << r;
      }
    }
  }
};

TEST_F(DistGraphWindowTest, AfterTwoShotsTheGraphsHoldTheRowsOfBothInOrder) {
  Open(Calculation::Distill, {"Ethanol", "Water"});
  Shot(0, {"5", "5"}, "4");
  Shot(1, {"3"}, "5");
  Click("Command1");
  DistGraphWindow* graphs = DistGraphWindow::Current();
  ASSERT_NE(graphs, nullptr);
  EXPECT_TRUE(graphs->isVisible());
  EXPECT_TRUE(window->isVisible());  // the calculator stays open beside it
  EXPECT_EQ(graphs->windowTitle(), "Graph Morvath");
  EXPECT_FALSE(graphs->windowFlags() & (Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint));
  ASSERT_EQ(Calc().RunTable().LastRow(), 5);  // 10, 5 and 4 litres of the Initial shot; 7 and 5 of shot 1
  // Every step: 6 of the Initial shot and 2 of shot 1, each shot with its start.
  ASSERT_EQ(Calc().RunSteps().RowCount(), 7 + 3);
  const int n = state.NumCmpds;
  ExpectRows(graphs, 0, -2, 0);
  ExpectRows(graphs, 1, 1, 0);
  ExpectRows(graphs, 2, n + 1, 0);
  ExpectRows(graphs, 3, 2 * n + 1, 1);  // the start of the run, nothing distilled, is left out
  for (const char* caption : {"Label2", "Label5", "Label6", "Label7"})
    EXPECT_NE(graphs->findChild<QLabel*>(caption), nullptr);
  EXPECT_EQ(graphs->findChild<QLabel*>("Label6")->text(), "Differential Distillate VFrac");

  // A further shot and "Graph" again reload the same window with the whole run.
  Shot(2, {"2"}, "5");
  Click("Command1");
  EXPECT_EQ(DistGraphWindow::Current(), graphs);
  EXPECT_EQ(Calc().RunTable().LastRow(), 7);
  ExpectRows(graphs, 0, -2, 0);
  ExpectRows(graphs, 3, 2 * n + 1, 1);
}

TEST_F(DistGraphWindowTest, ThreeCompoundsShowThreeLegendLinesInBlueGreenAndCyan) {
  Open(Calculation::Distill, {"Methanol", "Ethanol", "Water"});
  Shot(0, {"5", "5", "5"}, "10");
  Click("Command1");
  DistGraphWindow* graphs = DistGraphWindow::Current();
  ASSERT_NE(graphs, nullptr);
  const QColor colours[] = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(0, 150, 170)};  // cyan darkened
  const char* texts[] = {"Cmpd  1: Methanol", "Cmpd  2: Ethanol", "Cmpd  3: Water"};
  for (int i = 0; i < 6; ++i) {
    auto* line = graphs->findChild<QLabel*>(QString("Label3_%1").arg(i));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->isVisible(), i < 3) << i;
    if (i >= 3) continue;
    EXPECT_EQ(line->text().toStdString(), texts[i]);
    EXPECT_EQ(line->palette().color(QPalette::WindowText), colours[i]);
    EXPECT_TRUE(line->font().bold());
    EXPECT_DOUBLE_EQ(line->font().pointSizeF(), 9.75);
    for (int g = 1; g <= 3; ++g) EXPECT_EQ(Series(graphs, g)[i]->pen().color(), colours[i]) << g;
  }
}

TEST_F(DistGraphWindowTest, ARunSamplingOnlyItsFirstRowStillDrawsEveryStep) {
  Open(Calculation::Distill, {"Ethanol", "Water"});
  Shot(0, {"5", "5"}, "8");  // two steps of 1 litre, capture step 5
  Click("Command1");
  DistGraphWindow* graphs = DistGraphWindow::Current();
  ASSERT_NE(graphs, nullptr);
  EXPECT_EQ(Calc().RunTable().LastRow(), 2);  // sampled: the first and the last row
  for (int g = 0; g < 3; ++g) EXPECT_EQ(Series(graphs, g)[0]->points().size(), 3) << g;
  EXPECT_EQ(Series(graphs, 3)[0]->points().size(), 2);
  const QChart* temperature = graphs->Graph(0)->chart();
  EXPECT_EQ(temperature->axes(Qt::Horizontal)[0]->titleText(), "Distilled volume (L)");
  EXPECT_EQ(temperature->axes(Qt::Vertical)[0]->titleText(), "Temperature (°C)");
  EXPECT_EQ(temperature->title(), "Pot temperature, UNIFAC, 760 mm Hg");
}

// Four graphs of one size that share the room of a larger window; in a 14-point font
// every graph keeps room for each of its tick labels, which would otherwise show as "...".
TEST_F(DistGraphWindowTest, EqualGraphsGrowWithTheWindowAndKeepTheirTickLabels) {
  const QFont before = QApplication::font();
  QFont large = before;
  large.setPointSize(14);
  Open(Calculation::Distill, {"Ethanol", "Water"});
  Shot(0, {"5", "5"}, "4");  // the pot fractions run from 0.5 to 0.12 and 0.88
  QApplication::setFont(large);
  Click("Command1");
  QApplication::setFont(before);
  DistGraphWindow* graphs = DistGraphWindow::Current();
  ASSERT_NE(graphs, nullptr);
  QApplication::processEvents();
  ExpectShrinksToFitAScreenAtTwiceTheScale(graphs, graphs->size());
  ExpectCaptionsWhole(graphs);
  const QSize first = graphs->Graph(0)->size();
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(graphs->Graph(g)->size(), first) << g;
    const QChart* chart = graphs->Graph(g)->chart();
    const auto* axis = qobject_cast<const QValueAxis*>(chart->axes(Qt::Vertical)[0]);
    ASSERT_NE(axis, nullptr);
    EXPECT_LE(axis->tickCount() * QFontMetricsF(axis->labelsFont()).height(), chart->plotArea().height()) << g;
  }
  graphs->resize(graphs->size() + QSize(120, 80));
  QApplication::processEvents();
  for (int g = 0; g < 4; ++g) {
    EXPECT_EQ(graphs->Graph(g)->size(), graphs->Graph(0)->size()) << g;
    EXPECT_EQ(graphs->Graph(g)->width(), first.width() + 40) << g;
    EXPECT_GE(graphs->Graph(g)->height(), first.height() + 40) << g;
  }
}

TEST_F(DistGraphWindowTest, EachGraphShadesTheStretchOfTwoLiquidsOverItsWholeHeight) {
  Open(Calculation::Distill, {"Toluene", "Water"});
  Type("Text8", "0.1");
  Shot(0, {"1", "9"}, "5");
  Click("Command1");
  DistGraphWindow* graphs = DistGraphWindow::Current();
  ASSERT_NE(graphs, nullptr);
  const std::vector<TwoLiquidSpan> spans = Calc().TwoLiquidStretches();
  ASSERT_EQ(spans.size(), 1u);
  ASSERT_TRUE(spans[0].Ends());
  for (int g = 0; g < kDistillGraphs; ++g) {
    QChart* chart = graphs->Graph(g)->chart();
    // Fewer ticks, as a smaller graph gets, refit the y axis: the shading follows it.
    FitYAxis(*chart, graphs->Graph(g)->Plot(), 2);
    std::vector<QAreaSeries*> shaded;
    for (QAbstractSeries* series : chart->series())
      if (auto* area = qobject_cast<QAreaSeries*>(series)) shaded.push_back(area);
    ASSERT_EQ(shaded.size(), 1u) << g;
    EXPECT_EQ(shaded[0]->name(), "Two liquid phases");
    const auto* y = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).front());
    const QList<QPointF> upper = shaded[0]->upperSeries()->points(), lower = shaded[0]->lowerSeries()->points();
    ASSERT_EQ(upper.size(), 2);
    ASSERT_EQ(lower.size(), 2);
    EXPECT_EQ(upper[0].x(), spans[0].from);
    EXPECT_EQ(upper[1].x(), spans[0].to);
    EXPECT_EQ(upper[0].y(), y->max()) << g;
    EXPECT_EQ(lower[0].y(), y->min()) << g;
  }
}

TEST_F(DistGraphWindowTest, KeepsItsOwnDataAfterTheCalculatorHasClosed) {
  Open(Calculation::Distill, {"Ethanol", "Water"});
  Shot(0, {"5", "5"}, "4");
  Click("Command1");
  QPointer<DistGraphWindow> graphs = DistGraphWindow::Current();
  ASSERT_NE(graphs, nullptr);
  const DistillTable& steps = Calc().RunSteps();
  const double lastTemperature = steps(steps.LastRow(), -2);
  const int stepRows = steps.RowCount();
  window.reset();
  ASSERT_FALSE(graphs.isNull());
  EXPECT_TRUE(graphs->isVisible());
  graphs->Graph(0)->CopyData();
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 1 + stepRows);
  EXPECT_EQ(lines[0], "Pot temperature: Distilled volume (L)\tPot temperature: Temperature (°C)");
  EXPECT_EQ(lines[stepRows].split('\t')[1].toDouble(), lastTemperature);

  // "Graph" of the next calculator opens a window of its own, with its own legend.
  state = MixtureState();
  Open(Calculation::Distill, {"Methanol", "Water"});
  Shot(0, {"5", "5"}, "4");
  Click("Command1");
  EXPECT_TRUE(graphs.isNull());
  ASSERT_NE(DistGraphWindow::Current(), nullptr);
  EXPECT_EQ(DistGraphWindow::Current()->findChild<QLabel*>("Label3_0")->text(), "Cmpd  1: Methanol");

  // Closing it deletes it.
  QPointer<DistGraphWindow> second = DistGraphWindow::Current();
  second->close();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(second.isNull());
  EXPECT_EQ(DistGraphWindow::Current(), nullptr);
}

TEST_F(DistGraphWindowTest, AGraphSavesAsAnImage) {
  Open(Calculation::Distill, {"Ethanol", "Water"});
  Shot(0, {"5", "5"}, "4");
  Click("Command1");
  LineChartView* temperature = DistGraphWindow::Current()->Graph(0);
  ScriptedImageDialog dialog;
  const morvath::testing::TempFolder folder;
  const std::string path = folder.File("pot-temperature.png");
  dialog.answer = path;
  temperature->SetImageDialog(&dialog);
  temperature->ExportAction()->trigger();
  EXPECT_EQ(dialog.asked, std::vector<std::string>{"Pot Temperature.png"});
  EXPECT_FALSE(QImage(QString::fromStdString(path)).isNull());
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(DistGraphWindowTest, ExportWritesTheFourGraphsInOnePicture) {
  Open(Calculation::Distill, {"Ethanol", "Water"});
  Shot(0, {"5", "5"}, "4");
  Click("Command1");
  DistGraphWindow* graphs = DistGraphWindow::Current();
  ScriptedImageDialog dialog;
  graphs->SetImageDialog(&dialog);
  const morvath::testing::TempFolder folder;
  const std::string path = folder.File("run.svg");
  dialog.answer = path;
  QTest::mouseClick(graphs->findChild<QPushButton*>("ExportGraphs"), Qt::LeftButton);
  EXPECT_EQ(dialog.asked, std::vector<std::string>{"Distillation graphs.png"});
  QFile svg(QString::fromStdString(path));
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray drawing = svg.readAll();
  for (const char* title :
       {">Pot liquid, UNIFAC, 760 mm Hg</text>", ">Differential distillate, UNIFAC, 760 mm Hg</text>",
        ">Cumulative distillate, UNIFAC, 760 mm Hg</text>", ">Pot temperature, UNIFAC, 760 mm Hg</text>",
        ">Distilled volume (L)</text>"})
    EXPECT_TRUE(drawing.contains(title)) << title;
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace morvath::windowtest
