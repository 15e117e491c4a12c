#include "desktop/windows/binvle_window.h"

#include <gtest/gtest.h>
#include <QChart>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFontMetrics>
#include <QImage>
#include <QLegend>
#include <QLineSeries>
#include <QProgressDialog>
#include <QRadioButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTabBar>
#include <QTableWidget>
#include <QThread>
#include <QTimer>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>

#include "binvle_distill_fixture.h"
#include "desktop/windows/background_run.h"
#include "desktop/windows/binvle_graph_panel.h"
#include "desktop/windows/grid_view.h"
#include "support/temp_folder.h"

namespace morvath::windowtest {
namespace {

class BinVLEWindowTest : public CalculatorWindowFixture {
protected:
  void SetUp() override { Open(Calculation::BinVLE, {"Ethanol", "Water"}); }

  const BinVLECalculator& Calc() const { return static_cast<BinVLEWindow*>(window.get())->Calculator(); }
  LineChartView* Graph() const { return Find<LineChartView>("Graph1"); }
  std::vector<QXYSeries*> Series() const { return SeriesOf(Graph()); }
  // The calculator's graph title, which the axis fields make: "Y vs. X".
  std::string Title() const { return Calc().Graph().title; }
  std::string AxisTitle(Qt::Orientation o) const { return Graph()->chart()->axes(o)[0]->titleText().toStdString(); }
  // A pick of the grid by mouse, headings included.
  void ClickCell(int row, int col) {
    QTableView* view = ResultsGrid()->ViewFor(row, col);
    const QModelIndex index = view->model()->index(row, col);
    view->scrollTo(index);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
  }
  QWidget* Focused() const { return QApplication::focusWidget(); }
};

TEST_F(BinVLEWindowTest, OpensWithItsCaptionsAndNoResults) {
  EXPECT_EQ(window->objectName(), "frmBinVLE");
  EXPECT_EQ(window->windowTitle(), "Binary Morvath (UNIFAC)");
  EXPECT_FALSE(window->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(Text("Label3"), "Cmpd 1: Ethanol");
  EXPECT_EQ(Text("Label4"), "Cmpd 2: Water");
  EXPECT_TRUE(Find<QLabel>("Label3")->font().bold());
  EXPECT_DOUBLE_EQ(Find<QLabel>("Label3")->font().pointSizeF(), 9.75);
  EXPECT_EQ(Text("Text1"), "760");
  EXPECT_TRUE(Find<QCheckBox>("Check1")->isChecked());
  EXPECT_TRUE(Find<QCheckBox>("Check2")->isChecked());
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_FALSE(Graph()->isVisible());
  EXPECT_TRUE(ListedLines().empty());
}

TEST_F(BinVLEWindowTest, FirstCalculatePlotsVapourAgainstLiquidWithTheDiagonal) {
  Click("Command2");
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(Text("Text2"), "LVF(1)");
  EXPECT_EQ(Text("Text3"), "VVF(1)");
  EXPECT_EQ(Title(), "VVF(1) vs. LVF(1)");
  // The graph itself is titled for a report, its axes with what they show.
  EXPECT_EQ(Graph()->chart()->title().toStdString(), "Ethanol / Water, UNIFAC, 760 mm Hg");
  EXPECT_EQ(AxisTitle(Qt::Horizontal), "Liquid volume fraction, Ethanol");
  EXPECT_EQ(AxisTitle(Qt::Vertical), "Vapour volume fraction, Ethanol");
  // The curve, the diagonal and the azeotrope on it.
  ASSERT_EQ(Series().size(), 3u);
  const QList<QPointF> azeotrope = Series()[2]->points();
  ASSERT_EQ(azeotrope.size(), 1);
  EXPECT_NEAR(azeotrope[0].x(), Calc().Azeotropes().found[0].x1Volume, 1e-15);
  EXPECT_EQ(azeotrope[0].y(), azeotrope[0].x());
  const QList<QPointF> curve = Series()[0]->points();
  const QList<QPointF> diagonal = Series()[1]->points();
  ASSERT_EQ(curve.size(), 201);
  ASSERT_EQ(diagonal.size(), 201);
  for (int i = 1; i <= 201; ++i) {
    EXPECT_EQ(curve[i - 1].x(), Calc().Data()(i, 3));
    EXPECT_EQ(curve[i - 1].y(), Calc().Data()(i, 8));
    EXPECT_EQ(diagonal[i - 1].y(), diagonal[i - 1].x());
  }
  EXPECT_NE(Series()[0]->pen().color(), Series()[1]->pen().color());
  EXPECT_TRUE(Graph()->isVisible());

  // The focus is left on the Y axis field with its text marked.
  EXPECT_EQ(Focused(), Field("Text3"));
  EXPECT_EQ(Field("Text3")->selectedText(), "VVF(1)");
  EXPECT_FALSE(Field("Text2")->hasSelectedText());
  ASSERT_GE(ListedLines().size(), 2u);
  EXPECT_EQ(ListedLines()[ListedLines().size() - 2], "OK");
  EXPECT_EQ(ListedLines().back(), "Azeotrope at LMF(1) = 0.8973, 78.01 C (minimum-boiling)");
}

TEST_F(BinVLEWindowTest, GridShowsTheTableCutToSevenCharacters) {
  Click("Command2");
  EXPECT_TRUE(ResultsGrid()->isVisible());
  EXPECT_EQ(ResultsGrid()->DataView()->model()->rowCount(), 203);
  EXPECT_EQ(GridText(0, 0), "Press");
  EXPECT_EQ(GridText(1, 0), "(mm Hg)");
  EXPECT_EQ(GridText(0, 13), "VVF(2)");
  EXPECT_EQ(GridText(2, 0), "760.000");
  EXPECT_EQ(GridText(2, 2), "0.00000");    // row 2: pure compound 2
  EXPECT_EQ(GridText(202, 2), "1.00000");  // row 202: pure compound 1
  EXPECT_EQ(GridText(2, 1), BinVLECalculator::CellText(Calc().Data()(1, 2)));
  EXPECT_EQ(GridText(2, 1).size(), 7u);  // water boils near 100 C: "99.9xxx"
  // The heading rows stay in place while the data rows scroll.
  ResultsGrid()->DataView()->scrollToBottom();
  EXPECT_NE(ResultsGrid()->ViewFor(0, 0), ResultsGrid()->DataView());
  EXPECT_TRUE(ResultsGrid()->ViewFor(0, 0)->isVisible());
}

TEST_F(BinVLEWindowTest, CaptureWritesHeadingsListAndTheFullTable) {
  Click("Command2");
  ASSERT_NE(results.ResultsBook(), nullptr);
  EXPECT_EQ(resultsShown, 1);
  const Workbook& book = *results.ResultsBook();
  const Worksheet& sheet = book.ByPosition(book.Count());
  const int n = static_cast<int>(ListedLines().size());
  EXPECT_EQ(sheet.Cell(1, 1).text(), "Binary Morvath (UNIFAC)");
  EXPECT_EQ(sheet.Cell(2, 1).text(), "Cmpd 1: Ethanol");
  EXPECT_EQ(sheet.Cell(3, 1).text(), "Cmpd 2: Water");
  EXPECT_EQ(sheet.Cell(4, 1).text(), "Pressure = 760. mm Hg");
  EXPECT_EQ(sheet.Cell(3 + n, 1).text(), "OK");
  EXPECT_EQ(sheet.Cell(4 + n, 1).text(), "Azeotrope at LMF(1) = 0.8973, 78.01 C (minimum-boiling)");
  EXPECT_EQ(sheet.Cell(5 + n, 1).text(), "Press");
  EXPECT_EQ(sheet.Cell(6 + n, 1).text(), "(mm Hg)");
  EXPECT_EQ(sheet.Cell(7 + n, 1).number(), 760);
  EXPECT_EQ(sheet.Cell(207 + n, 3).number(), 1);
  EXPECT_EQ(sheet.Cell(207 + n, 14).number(), Calc().Data()(201, 14));  // full precision
  EXPECT_TRUE(sheet.Cell(208 + n, 1).isEmpty());
  EXPECT_EQ(sheet.LastRow(), 207 + n);
  // Each line was read in turn; the last stays selected.
  EXPECT_EQ(Find<QListWidget>("List1")->currentRow(), n - 1);
}

TEST_F(BinVLEWindowTest, PicksChangeTheAxisOfTheMarkedField) {
  Click("Command2");
  ClickCell(5, 1);  // a data cell of "Temp": the Y axis field had the focus
  EXPECT_EQ(Text("Text3"), "Temp");
  EXPECT_EQ(Text("Text2"), "LVF(1)");
  EXPECT_EQ(Calc().YAxisCol(), 2);
  EXPECT_EQ(Title(), "Temp vs. LVF(1)");
  EXPECT_EQ(Focused(), Field("Text3"));

  Click("Text2");  // marks the X axis field
  EXPECT_EQ(Field("Text2")->selectedText(), "LVF(1)");
  EXPECT_FALSE(Field("Text3")->hasSelectedText());
  ClickCell(0, 0);  // a heading cell of "Press"
  EXPECT_EQ(Text("Text2"), "Press");
  EXPECT_EQ(Text("Text3"), "Temp");
  EXPECT_EQ(Title(), "Temp vs. Press");
  EXPECT_EQ(Focused(), Field("Text2"));
  for (const QPointF& p : Series()[0]->points()) EXPECT_EQ(p.x(), 760);  // plotted against a constant

  // "Plot X vs X" changes the graph at its next drawing only.
  // (The curve, the diagonal, the azeotrope at 760 mm Hg; then no diagonal.)
  Find<QCheckBox>("Check2")->setChecked(false);
  EXPECT_EQ(Series().size(), 3u);
  ClickCell(10, 3);  // "LMF(1)", still the X axis
  EXPECT_EQ(Text("Text2"), "LMF(1)");
  EXPECT_EQ(Series().size(), 2u);
  EXPECT_EQ(AxisTitle(Qt::Horizontal), "Liquid mole fraction, Ethanol");
  EXPECT_EQ(AxisTitle(Qt::Vertical), "Temperature (°C)");

  // The chosen axes survive a further Calculate.
  Click("Command2");
  EXPECT_EQ(Title(), "Temp vs. LMF(1)");
  EXPECT_EQ(Calc().XAxisCol(), 4);
  EXPECT_EQ(Calc().YAxisCol(), 2);
}

TEST_F(BinVLEWindowTest, AxisFieldsRefuseEveryKeyWithABeep) {
  Click("Command2");
  for (const char* name : {"Text2", "Text3"}) {
    NumericField* axis = Field(name);
    const QString before = axis->text();
    QSignalSpy beeps(axis, &NumericField::keyRefused);
    axis->setFocus();
    QTest::keyClick(axis, Qt::Key_A);
    QTest::keyClick(axis, Qt::Key_1);
    QTest::keyClick(axis, Qt::Key_Backspace);
    EXPECT_EQ(beeps.count(), 3) << name;
    axis->selectAll();
    QTest::keyClick(axis, Qt::Key_Delete);
    QTest::keyClick(axis, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(axis->text(), before) << name;
  }
}

TEST_F(BinVLEWindowTest, PressureEditHidesResultsAndBadPressureIsRefused) {
  Click("Command2");
  Type("Text1", "0");
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_FALSE(Graph()->isVisible());
  EXPECT_TRUE(ListedLines().empty());
  Find<QWidget>("Command2")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter a valid Pressure"});
  EXPECT_EQ(Focused(), Field("Text1"));
}

TEST_F(BinVLEWindowTest, PressureRefusedOnTheWayToCalculateStopsTheCalculation) {
  Type("Text1", "-");
  Click("Command2");
  QApplication::processEvents();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter a valid Pressure"});
  EXPECT_EQ(Focused(), Field("Text1"));
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_EQ(results.ResultsBook(), nullptr);
}

TEST_F(BinVLEWindowTest, GraphDataCopiesAndExportsAsPngSvgAndPdf) {
  Click("Command2");
  Click("CopyGraphData");
  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 202);
  EXPECT_EQ(lines[0].split('\t').mid(0, 4),
            (QStringList{"Vapour volume fraction, Ethanol: Liquid volume fraction, Ethanol",
                         "Vapour volume fraction, Ethanol: Vapour volume fraction, Ethanol",
                         "y = x: Liquid volume fraction, Ethanol", "y = x: Vapour volume fraction, Ethanol"}));
  const QStringList last = lines[201].split('\t');
  ASSERT_GE(last.size(), 4);
  EXPECT_EQ(last[0].toDouble(), Calc().Data()(201, 3));
  EXPECT_EQ(last[1].toDouble(), Calc().Data()(201, 8));

  ScriptedImageDialog dialog;
  Graph()->SetImageDialog(&dialog);
  Click("ExportGraph");  // cancelled: nothing written
  const morvath::testing::TempFolder folder;
  const QString path = QString::fromStdString(folder.File("binvle-graph"));
  dialog.answer = path.toStdString();
  dialog.size = ExportSize{900, 600, 150};
  Graph()->ExportAction()->trigger();  // no extension: PNG at the size asked for
  EXPECT_EQ(dialog.asked, (std::vector<std::string>{"Ethanol Water graph.png", "Ethanol Water graph.png"}));
  const QImage image(path + ".png");
  EXPECT_EQ(image.size(), QSize(900, 600));
  EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 150, 0.5);

  dialog.answer = path.toStdString() + ".svg";
  Graph()->ExportAction()->trigger();
  QFile svg(path + ".svg");
  ASSERT_TRUE(svg.open(QIODevice::ReadOnly));
  const QByteArray drawing = svg.readAll();
  EXPECT_TRUE(drawing.contains(">Liquid volume fraction, Ethanol</text>"));
  EXPECT_TRUE(drawing.contains(">Ethanol / Water, UNIFAC, 760 mm Hg</text>"));

  dialog.answer = path.toStdString() + ".pdf";
  Graph()->ExportAction()->trigger();
  QFile pdf(path + ".pdf");
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_TRUE(messages.shown.empty());

  dialog.answer = ::testing::TempDir() + "/no-such-folder/graph.svg";
  Graph()->ExportAction()->trigger();
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].rfind("The graph could not be saved as " + *dialog.answer, 0), 0u) << messages.shown[0];
}

TEST_F(BinVLEWindowTest, HoverReadsOutTheNearestPoint) {
  Click("Command2");
  QApplication::processEvents();
  const QPointF point(Calc().Data()(41, 3), Calc().Data()(41, 8));  // LVF(1) 0.2
  const QPointF scene = Graph()->chart()->mapToPosition(point, Series()[0]);
  // The pixel of the point: its neighbours on the line lie about two pixels away, fewer
  // with a wider font, so a fixed offset from it could be nearer to one of them.
  const QPoint place = Graph()->mapFromScene(scene);
  EXPECT_EQ(Graph()->ReadOut(place).toStdString(),
            "Vapour volume fraction, Ethanol\nLiquid volume fraction, Ethanol = 0.2\nVapour volume fraction, Ethanol "
            "= " +
                QString::number(point.y(), 'g', 6).toStdString());
  EXPECT_TRUE(Graph()->ReadOut(QPoint(1, 1)).isEmpty());  // far from every point
}

// The boxes in reading order, then the grid (which Tab leaves again), the graph's
// controls and the list; the unchosen constant and the disabled fields are passed over.
TEST_F(BinVLEWindowTest, TabGoesThroughTheBoxesThenTheGridGraphAndList) {
  Click("Command2");
  ASSERT_TRUE(ResultsGrid()->isVisible());
  Field("Text2")->setFocus(Qt::OtherFocusReason);
  EXPECT_EQ(TabChain(), (std::vector<std::string>{"Text2", "Text3", "Check2", "Text1", "Command2", "Check1",
                                                  "Option1_0", "Grid1", "GraphView", "ExportGraph", "CopyGraphData",
                                                  "CompareModels", "AddMeasuredData", "List1"}));
}

// The design's size first, smaller down to what the contents need; the graph and the
// grid take the room of a larger window, the boxes and the list keep their height, and
// a larger font widens the window instead of cutting a caption.
TEST_F(BinVLEWindowTest, GrowsFromItsDesignSizeWithCaptionsWhole) {
  Click("Command2");
  QApplication::processEvents();
  EXPECT_EQ(window->size(), QSize(1282, 720));
  ExpectShrinksToFitAScreenAtTwiceTheScale(window.get(), window->size());
  ExpectCaptionsWhole(window.get());
  auto* graph = Find<QWidget>("GraphPanel");
  auto* list = Find<QWidget>("List1");
  const QSize graphBefore = graph->size(), gridBefore = ResultsGrid()->size(), listBefore = list->size();
  window->resize(window->size() + QSize(200, 120));
  QApplication::processEvents();
  EXPECT_GE(graph->width(), graphBefore.width() + 80);
  EXPECT_GE(ResultsGrid()->width(), gridBefore.width() + 80);
  EXPECT_EQ(graph->height(), graphBefore.height() + 120);
  EXPECT_EQ(ResultsGrid()->height(), gridBefore.height() + 120);
  EXPECT_EQ(list->height(), listBefore.height());
  EXPECT_EQ(list->y() + list->height(), Find<QWidget>("Option1_0")->parentWidget()->geometry().bottom() + 1);

  QFont font = window->font();
  font.setPointSize(14);
  window->setFont(font);
  QApplication::processEvents();
  window->resize(window->minimumSize());
  QApplication::processEvents();
  ExpectCaptionsWhole(window.get());
}

// A y title longer than the plot is high breaks after its comma rather than end in "...",
// and is whole on one line again once the graph is tall enough.
TEST(LineChartViewTitle, ALongYTitleBreaksAfterItsCommaWhileThePlotIsTooLow) {
  LineChartView view;
  PlotData plot;
  plot.title = "Ethanol / Water";
  plot.xTitle = "Liquid volume fraction, Ethanol";
  plot.yTitle = "Vapour volume fraction, Ethanol & Water";
  plot.series.push_back({"y", {0, 0, 255}, PlotStyle::Line, {0, 0.5, 1}, {0, 0.7, 1}});
  view.resize(500, 190);
  view.show();
  view.SetPlot(plot);
  QApplication::processEvents();
  const QAbstractAxis* yAxis = view.chart()->axes(Qt::Vertical).front();
  EXPECT_EQ(yAxis->titleText().toStdString(), "Vapour volume fraction,<br>Ethanol &amp; Water");
  view.resize(500, 900);
  QApplication::processEvents();
  EXPECT_EQ(yAxis->titleText().toStdString(), plot.yTitle);
}

TEST_F(BinVLEWindowTest, PhaseDiagramComparedModelsAndMeasuredPoints) {
  Click("Command2");
  auto* views = Find<QTabBar>("GraphView");
  views->setCurrentIndex(1);
  EXPECT_EQ(AxisTitle(Qt::Horizontal), "Mole fraction, Ethanol");
  EXPECT_EQ(AxisTitle(Qt::Vertical), "Temperature (°C)");
  // Bubble and dew curves, the azeotrope; the temperature axis fits 78 .. 100 C.
  ASSERT_EQ(Series().size(), 3u);
  EXPECT_EQ(Series()[0]->name(), "bubble T(x1)");
  EXPECT_EQ(Series()[1]->name(), "dew T(y1)");
  const auto* temperature = static_cast<QValueAxis*>(Graph()->chart()->axes(Qt::Vertical)[0]);
  EXPECT_EQ(temperature->min(), 75);
  EXPECT_EQ(temperature->max(), 100);
  Find<QComboBox>("Basis")->setCurrentIndex(1);
  EXPECT_EQ(AxisTitle(Qt::Horizontal), "Volume fraction, Ethanol");

  Find<QCheckBox>("CompareModels")->setChecked(true);
  EXPECT_EQ(Graph()->chart()->title().toStdString(), "Ethanol / Water, Ideal, UNIFAC, NRTL, 760 mm Hg");
  EXPECT_EQ(Series().size(), 6u + 1u);  // two curves of each model, the azeotropes of two
  EXPECT_EQ(ListedLines().back(), "NRTL: Azeotrope at LMF(1) = 0.8823, 78.04 C (minimum-boiling)");

  morvath::testing::TempFolder folder;
  const std::string points = folder.File("ethanol-water.csv");
  std::ofstream(points) << "x1,y1,T\n0.0966,0.4375,86.7\n0.5079,0.6564,79.8\n0.7472,0.7815,78.41\n";
  auto* panel = static_cast<BinVLEWindow*>(window.get())->GraphPanel();
  panel->SetMeasuredFileDialog([&points](QWidget*) { return std::optional<std::string>(points); });
  Click("AddMeasuredData");
  auto* deviations = Find<QTableWidget>("Deviations");
  EXPECT_TRUE(deviations->isVisible());
  ASSERT_EQ(deviations->rowCount(), 3);
  EXPECT_EQ(deviations->item(1, 0)->text(), "UNIFAC");
  EXPECT_EQ(deviations->item(1, 1)->text(), "3");
  EXPECT_LT(deviations->item(1, 2)->text().toDouble(), 1.0);
  EXPECT_GT(deviations->item(0, 2)->text().toDouble(), 3.0);  // Raoult's law misses
  // Measured liquid and vapour points over the curves.
  EXPECT_EQ(Series().size(), 6u + 2u + 1u);
  EXPECT_EQ(ListedLines().back().rfind("Mean absolute deviation, NRTL: T ", 0), 0u) << ListedLines().back();

  // A file that is no measured data is said so, and what is drawn stays.
  std::ofstream(points) << "a,b\n1,2\n";
  Click("AddMeasuredData");
  EXPECT_EQ(messages.shown, std::vector<std::string>{points + ": The first row names no column \"x1\""});
  EXPECT_EQ(deviations->rowCount(), 3);

  // A new pressure takes every result away, the comparison's lines too.
  Type("Text1", "500");
  EXPECT_FALSE(Graph()->isVisible());
  EXPECT_TRUE(ListedLines().empty());
  EXPECT_FALSE(deviations->isVisible());
}

// "Fit NRTL..." adds the fitted model beside the compared ones: its curves, its row of
// the deviation table, its lines and a worksheet of its own; "Copy parameters" gives
// the "NRTL" worksheet's row. A fit that cannot be made only says why.
TEST_F(BinVLEWindowTest, FitNrtlAddsTheFittedModelItsLinesAndItsCapture) {
  Click("Command2");
  EXPECT_FALSE(Find<QPushButton>("FitNrtl")->isEnabled());
  Find<QCheckBox>("CompareModels")->setChecked(true);
  morvath::testing::TempFolder folder;
  const std::string points = folder.File("ethanol-water.csv");
  std::ofstream(points) << "x1,y1,T\n0.019,0.170,95.5\n0.0966,0.4375,86.7\n0.2337,0.5445,82.7\n"
                           "0.3965,0.6122,80.7\n0.5079,0.6564,79.8\n0.6763,0.7385,78.74\n0.8943,0.8943,78.15\n";
  auto* panel = static_cast<BinVLEWindow*>(window.get())->GraphPanel();
  panel->SetMeasuredFileDialog([&points](QWidget*) { return std::optional<std::string>(points); });
  std::optional<NrtlFitOptions> asked;  // none: the dialog was cancelled
  panel->SetFitOptionsDialog([&asked](QWidget*, BinVLEConstant) { return asked; });
  Click("AddMeasuredData");
  EXPECT_TRUE(Find<QPushButton>("FitNrtl")->isEnabled());
  EXPECT_FALSE(Find<QPushButton>("CopyNrtlParameters")->isEnabled());
  const size_t drawn = Series().size();
  const int sheets = results.ResultsBook()->Count();
  Click("FitNrtl");
  EXPECT_EQ(Series().size(), drawn);
  EXPECT_EQ(results.ResultsBook()->Count(), sheets);

  asked = NrtlFitOptions{};
  Click("FitNrtl");
  auto* deviations = Find<QTableWidget>("Deviations");
  ASSERT_EQ(deviations->rowCount(), 4);
  EXPECT_EQ(deviations->item(3, 0)->text(), "NRTL (fitted)");
  EXPECT_EQ(deviations->item(3, 1)->text(), "7");
  EXPECT_LT(deviations->item(3, 2)->text().toDouble(), deviations->item(2, 2)->text().toDouble());
  EXPECT_EQ(Series().size(), drawn + 1);  // its y1(x1); its azeotrope joins the others' set
  EXPECT_EQ(Graph()->chart()->title().toStdString(), "Ethanol / Water, Ideal, UNIFAC, NRTL, NRTL (fitted), 760 mm Hg");
  const std::vector<std::string> lines = ListedLines();
  const auto fitted = std::find_if(lines.begin(), lines.end(),
                                   [](const std::string& l) { return l.rfind("NRTL (fitted): bAB = ", 0) == 0; });
  ASSERT_NE(fitted, lines.end());
  EXPECT_EQ(lines.back().rfind("Herington area test: D = ", 0), 0u) << lines.back();

  ASSERT_TRUE(Find<QPushButton>("CopyNrtlParameters")->isEnabled());
  Click("CopyNrtlParameters");
  const QStringList row = QApplication::clipboard()->text().split('\t');
  ASSERT_EQ(row.size(), 5);
  EXPECT_EQ(row.mid(0, 2), (QStringList{"Ethanol", "Water"}));
  EXPECT_EQ(row[4], "0.2937");
  EXPECT_NEAR(row[2].toDouble(), panel->Fit()->parameters.bAB, 1e-4);

  ASSERT_EQ(results.ResultsBook()->Count(), sheets + 1);
  const Worksheet& sheet = results.ResultsBook()->ByPosition(sheets + 1);
  EXPECT_EQ(sheet.Cell(1, 1).text(), "Binary Morvath (UNIFAC)");
  EXPECT_EQ(sheet.Cell(4, 1).text(), "Pressure = 760. mm Hg");
  EXPECT_EQ(sheet.Cell(5, 1).text().rfind("NRTL fit to 7 points (14 values; ", 0), 0u) << sheet.Cell(5, 1).text();
  const int headings = 5 + static_cast<int>(NrtlFitLines(*panel->Fit()).size()) + 1;
  EXPECT_EQ(sheet.Cell(headings, 3).text(), "bAB");
  EXPECT_EQ(sheet.Cell(headings + 1, 2).text(), "Water");
  EXPECT_EQ(sheet.Cell(headings + 1, 4).number(), panel->Fit()->parameters.bBA);

  // Too few points for the parameters: the reason, no fitted model.
  std::ofstream(points) << "x1,y1,T\n0.0966,0.4375,86.7\n";
  Click("AddMeasuredData");
  asked->fitAlpha = true;
  Click("FitNrtl");
  EXPECT_EQ(ListedLines().back().rfind("Herington area test not made: ", 0), 0u);
  EXPECT_EQ(ListedLines().end()[-3].rfind("NRTL fit not made: 1 measured point for 3 parameters (bAB, bBA and alpha): ",
                                          0),
            0u)
      << ListedLines().end()[-3];
  EXPECT_EQ(ListedLines().end()[-2].rfind("Mean absolute deviation, NRTL (database): ", 0), 0u);
  EXPECT_EQ(deviations->rowCount(), 3);
  EXPECT_FALSE(Find<QPushButton>("CopyNrtlParameters")->isEnabled());

  // A new table forgets the fit.
  Click("Command2");
  EXPECT_FALSE(panel->Fit());
}

// The desktop's "Fit NRTL" dialog: alpha ticked and an uncertainty changed reach the fit;
// Cancel fits nothing.
TEST_F(BinVLEWindowTest, FitDialogGivesAlphaAndTheUncertainties) {
  Click("Command2");
  morvath::testing::TempFolder folder;
  const std::string points = folder.File("ethanol-water.csv");
  std::ofstream(points) << "x1,y1,T\n0.019,0.170,95.5\n0.0966,0.4375,86.7\n0.2337,0.5445,82.7\n"
                           "0.3965,0.6122,80.7\n0.5079,0.6564,79.8\n0.6763,0.7385,78.74\n0.8943,0.8943,78.15\n";
  auto* panel = static_cast<BinVLEWindow*>(window.get())->GraphPanel();
  panel->SetMeasuredFileDialog([&points](QWidget*) { return std::optional<std::string>(points); });
  Click("AddMeasuredData");
  const auto answer = [](bool accept) {
    QTimer::singleShot(0, [accept] {
      auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->findChild<QDoubleSpinBox*>("SigmaT")->value(), 0.1);
      dialog->findChild<QCheckBox*>("FitAlpha")->setChecked(true);
      dialog->findChild<QDoubleSpinBox*>("SigmaY")->setValue(0.01);
      accept ? dialog->accept() : dialog->reject();
    });
  };
  answer(false);
  Click("FitNrtl");
  EXPECT_FALSE(panel->Fit());
  answer(true);
  Click("FitNrtl");
  ASSERT_TRUE(panel->Fit());
  EXPECT_TRUE(panel->Fit()->options.fitAlpha);
  EXPECT_EQ(panel->Fit()->options.sigmaY1, 0.01);
  EXPECT_EQ(panel->Fit()->options.sigmaTemperature, 0.1);
}

class BinVLETwoLiquidsWindowTest : public BinVLEWindowTest {
protected:
  void SetUp() override { Open(Calculation::BinVLE, {"Toluene", "Water"}); }
};

// The window shows what the calculator lists and the phase diagram draws: the two-liquid
// range before the heterogeneous azeotrope, the three-phase line with both liquids.
TEST_F(BinVLETwoLiquidsWindowTest, ListsTheRangeAndDrawsTheThreePhaseLine) {
  Click("Command2");
  const std::vector<std::string> lines = ListedLines();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(lines.end() - 3, lines.end()),
            (std::vector<std::string>{"OK", "Two liquid phases from LMF(1) = 0.0002 to 0.9962 at 84.39 C",
                                      "Azeotrope at LMF(1) = 0.4439, 84.39 C (heterogeneous)"}));
  Find<QTabBar>("GraphView")->setCurrentIndex(1);
  std::vector<std::string> names;
  for (const QXYSeries* s : Series()) names.push_back(s->name().toStdString());
  EXPECT_EQ(names,
            (std::vector<std::string>{"bubble T(x1)", "dew T(y1)", "three-phase line", "two liquids", "Azeotrope"}));
  const QXYSeries* line = Series()[2];
  ASSERT_EQ(line->count(), 3);
  EXPECT_NEAR(line->at(0).y(), 84.39, 0.005);
  EXPECT_EQ(line->at(0).y(), line->at(2).y());
}

TEST_F(BinVLEWindowTest, LongWorkRunsOnAWorkerWhileTheWindowTakesNoInput) {
  bool progressShown = false;
  bool windowStayedOpen = false;
  Qt::HANDLE worker = nullptr;
  QTimer::singleShot(kProgressDelayMs + 300, window.get(), [&] {
    auto* progress = window->findChild<QProgressDialog*>("BusyProgress");
    progressShown = progress != nullptr && progress->isVisible();
    QTest::mouseClick(Find<QWidget>("Command2"), Qt::LeftButton);  // refused: no table
    window->close();
    windowStayedOpen = window->isVisible();
  });
  RunWhileBusy(window.get(), "Calculating...", [&] {
    worker = QThread::currentThreadId();
    QThread::msleep(kProgressDelayMs + 600);
  });
  EXPECT_TRUE(progressShown);
  EXPECT_TRUE(windowStayedOpen);
  EXPECT_NE(worker, QThread::currentThreadId());
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  // The window takes input again, and a failure of the work reaches the caller.
  Click("Command2");
  EXPECT_TRUE(ResultsGrid()->isVisible());
  EXPECT_THROW(RunWhileBusy(window.get(), "Calculating...", [] { throw std::runtime_error("no"); }),
               std::runtime_error);
}

// "Constant: Pressure | Temperature": with the temperature chosen the pressure field
// takes no input, the table holds bubble pressures at the temperature and the capture
// names it; a change of the choice hides the results.
TEST_F(BinVLEWindowTest, TheTemperatureCanBeTheConstant) {
  QRadioButton* pressure = Find<QRadioButton>("Option1_0");
  QRadioButton* temperature = Find<QRadioButton>("Option1_1");
  EXPECT_EQ(pressure->text(), "Pressure");
  EXPECT_EQ(temperature->text(), "Temperature");
  EXPECT_EQ(Text("Label9"), "Constant:");
  EXPECT_TRUE(pressure->isChecked());
  EXPECT_EQ(Text("Text4"), "25");
  EXPECT_FALSE(Enabled("Text4"));

  Click("Command2");
  ASSERT_TRUE(ResultsGrid()->isVisible());
  QTest::mouseClick(temperature, Qt::LeftButton);
  EXPECT_TRUE(temperature->isChecked());
  EXPECT_FALSE(ResultsGrid()->isVisible());
  EXPECT_TRUE(ListedLines().empty());
  EXPECT_FALSE(Enabled("Text1"));
  EXPECT_TRUE(Enabled("Text4"));
  Type("Text4", "60");
  Click("Command2");
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
  EXPECT_EQ(GridText(2, 1), "60.0000");
  EXPECT_EQ(GridText(202, 1), "60.0000");
  EXPECT_NE(GridText(2, 0), GridText(202, 0));
  EXPECT_EQ(GridText(2, 0), BinVLECalculator::CellText(Calc().Data()(1, 1)));
  EXPECT_EQ(Title(), "VVF(1) vs. LVF(1)");
  const Workbook& book = *results.ResultsBook();
  EXPECT_EQ(book.ByPosition(book.Count()).Cell(4, 1).text(), "Temperature = 60. C");

  Type("Text4", "-300");
  Find<QWidget>("Command2")->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Enter a valid Temperature"});
  EXPECT_EQ(Focused(), Field("Text4"));
}

TEST_F(CalculatorWindowFixture, EscClosesTheBinaryAndTheDistillationWindow) {
  for (Calculation calculation : {Calculation::BinVLE, Calculation::Distill}) {
    Open(calculation, {"Ethanol", "Water"});
    QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    QTest::keyClick(focused, Qt::Key_Escape);
    EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
  }
}

// The legend draws a piece of each curve's own line (solid or dashed) and a point for the
// measured data, so that "y = x" and "Measured" do not share one mark.
TEST_F(BinVLEWindowTest, TheLegendShowsEachSeriesOwnLineOrPoint) {
  Click("Command2");
  morvath::testing::TempFolder folder;
  const std::string points = folder.File("ethanol-water.csv");
  std::ofstream(points) << "x1,y1,T\n0.0966,0.4375,86.7\n0.5079,0.6564,79.8\n";
  auto* panel = static_cast<BinVLEWindow*>(window.get())->GraphPanel();
  panel->SetMeasuredFileDialog([&points](QWidget*) { return std::optional<std::string>(points); });
  Click("AddMeasuredData");
  EXPECT_EQ(Graph()->chart()->legend()->markerShape(), QLegend::MarkerShapeFromSeries);
  std::map<std::string, QAbstractSeries::SeriesType> kinds;
  std::map<std::string, Qt::PenStyle> lines;
  for (QXYSeries* series : Series()) {
    kinds[series->name().toStdString()] = series->type();
    lines[series->name().toStdString()] = series->pen().style();
  }
  EXPECT_EQ(kinds.at("y = x"), QAbstractSeries::SeriesTypeLine);
  EXPECT_EQ(lines.at("y = x"), Qt::DashLine);
  EXPECT_EQ(kinds.at("Measured"), QAbstractSeries::SeriesTypeScatter);
}

// Many measured points are read and compared on the worker: the progress shows the
// points done of all the models', and Cancel leaves the window as it was.
TEST_F(BinVLEWindowTest, ManyMeasuredPointsAreComparedOnTheWorkerAndCancelLeavesThemOut) {
  Click("Command2");
  morvath::testing::TempFolder folder;
  const std::string points = folder.File("many.csv");
  {
    std::ofstream out(points);
    out << "x1,y1,T\n";
    for (int i = 0; i < 200000; ++i) {
      const double x = std::fmod(i * 0.618034, 1.0);
      out << x << ',' << x + 0.4 * x * (1 - x) << ',' << 100 - 20 * x << '\n';
    }
  }
  auto* panel = static_cast<BinVLEWindow*>(window.get())->GraphPanel();
  panel->SetMeasuredFileDialog([&points](QWidget*) { return std::optional<std::string>(points); });
  Find<QCheckBox>("CompareModels")->setChecked(true);
  const std::vector<std::string> linesBefore = ListedLines();
  const size_t seriesBefore = Series().size();

  QString shown;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* progress = window->findChild<QProgressDialog*>("BusyProgress");
    if (progress == nullptr || !progress->isVisible() || !progress->labelText().contains(" of ")) return;
    poll.stop();
    shown = progress->labelText();
    if (auto* cancel = progress->findChild<QPushButton*>()) QTest::mouseClick(cancel, Qt::LeftButton);
  });
  poll.start(20);
  Click("AddMeasuredData");
  poll.stop();
  EXPECT_TRUE(shown.endsWith(" of 600000 steps")) << shown.toStdString();
  EXPECT_EQ(ListedLines(), linesBefore);
  EXPECT_EQ(Series().size(), seriesBefore);
  EXPECT_FALSE(Find<QTableWidget>("Deviations")->isVisible());
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// At a temperature the azeotrope is of the pressure, the phase diagram is P-x-y and the
// measured points' P is read; points read for a table at a pressure are read again.
TEST_F(BinVLEWindowTest, AtATemperatureThePhaseDiagramIsOfThePressure) {
  morvath::testing::TempFolder folder;
  const std::string points = folder.File("both.csv");
  std::ofstream(points) << "x1,y1,T,P\n0.1,0.45,86,300\n0.5,0.65,80,450\n";
  auto* panel = static_cast<BinVLEWindow*>(window.get())->GraphPanel();
  panel->SetMeasuredFileDialog([&points](QWidget*) { return std::optional<std::string>(points); });
  Click("Command2");
  Click("AddMeasuredData");
  auto* deviations = Find<QTableWidget>("Deviations");
  EXPECT_EQ(deviations->horizontalHeaderItem(2)->text(), "Mean |dT| (°C)");

  QTest::mouseClick(Find<QRadioButton>("Option1_1"), Qt::LeftButton);
  Type("Text4", "70");
  Click("Command2");
  ASSERT_TRUE(messages.shown.empty()) << messages.shown.front();
  const std::vector<std::string> lines = ListedLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Azeotrope at LMF(1) = 0.9056, 547.17 mm Hg (maximum-pressure)"),
            lines.end());
  EXPECT_EQ(lines.back().rfind("Mean absolute deviation, UNIFAC: P ", 0), 0u) << lines.back();
  EXPECT_EQ(deviations->horizontalHeaderItem(2)->text(), "Mean |dP| (mm Hg)");
  EXPECT_EQ(deviations->item(0, 1)->text(), "2");
  // Points the file says were taken at a pressure are compared with a word.
  std::ofstream(points) << "# P = 760\nx1,y1,T,P\n0.1,0.45,86,300\n0.5,0.65,80,450\n";
  Click("AddMeasuredData");
  const std::vector<std::string> warned = ListedLines();
  EXPECT_NE(std::find(warned.begin(), warned.end(), "Measured data at P = 760 mm Hg, the table at T = 70 C"),
            warned.end());

  Find<QTabBar>("GraphView")->setCurrentIndex(1);
  EXPECT_EQ(Graph()->chart()->title().toStdString(), "Ethanol / Water, UNIFAC, 70 °C");
  EXPECT_EQ(AxisTitle(Qt::Vertical), "Pressure (mm Hg)");
  ASSERT_EQ(Series().size(), 5u);  // bubble, dew, measured x1 and y1, the azeotrope
  EXPECT_EQ(Series()[0]->name(), "bubble P(x1)");
  EXPECT_EQ(Series()[0]->at(0).y(), Calc().Data()(1, 1));
}

// On screen a long line keeps no more points than four per pixel column of the widest
// screen; the graph's data, copied and exported, stays whole.
TEST(LineChartViewPoints, ALongLineIsThinnedToTheScreensPixelColumnsOnly) {
  LineChartView view;
  PlotData plot;
  PlotSeries wave{"wave", {0, 0, 255}, PlotStyle::Line, {}, {}};
  for (int i = 0; i < 200000; ++i) {
    wave.x.push_back(i * 1e-5);
    wave.y.push_back(std::sin(i * 1e-3));
  }
  plot.series.push_back(wave);
  view.SetPlot(plot);
  int widest = 0;
  for (const QScreen* screen : QGuiApplication::screens())
    widest = std::max(widest, static_cast<int>(std::ceil(screen->geometry().width() * screen->devicePixelRatio())));
  const auto* line = qobject_cast<const QLineSeries*>(view.chart()->series().front());
  ASSERT_NE(line, nullptr);
  EXPECT_LE(line->count(), 4 * std::max(widest, 256));
  EXPECT_GT(line->count(), std::max(widest, 256));
  EXPECT_EQ(view.Plot().series.front().x.size(), 200000u);
}

// A long number far down a binary table (a pressure of 10^7 mm Hg and more) widens its
// column as one in the first rows does: no shown number is cut.
TEST(GridViewWidths, EveryRowOfABinaryTableFitsItsColumn) {
  GridModel grid;
  grid.SetRows(203);
  grid.SetCols(2);
  grid.SetFixedRows(2);
  grid.SetFixedCols(0);
  for (int c = 0; c < 2; ++c) grid.SetColWidth(c, 720);
  for (int r = 2; r < 203; ++r) {
    grid.SetText(r, 0, "760.000");
    grid.SetText(r, 1, "1.00000");
  }
  grid.SetText(200, 0, "12345678901234");
  grid.SetVisible(true);
  GridView view(grid);
  view.Refresh();
  const QFontMetrics metrics(view.DataView()->font());
  EXPECT_GT(view.DataView()->columnWidth(0), metrics.horizontalAdvance("12345678901234"));
  EXPECT_LT(view.DataView()->columnWidth(1), metrics.horizontalAdvance("12345678901234"));
}

}  // namespace
}  // namespace morvath::windowtest
