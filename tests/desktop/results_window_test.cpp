#include "desktop/results_window.h"

#include <gtest/gtest.h>
#include <QFontMetrics>
#include <QHeaderView>
#include <QTableView>
#include <QTest>

#include "support/temp_folder.h"
#include "support/ui_fakes.h"

namespace morvath {
namespace {

struct ResultsWindowFixture : ::testing::Test {
  morvath::testing::RecordingMessages messages;
  morvath::testing::ScriptedSaveDialog saveDialog;
  ResultsWorkbook results;
  ResultsWindow window{results, saveDialog, messages};

  QString Shown(QTableView* view, int row, int col) { return view->model()->index(row, col).data().toString(); }
};

TEST_F(ResultsWindowFixture, ShowsTheUsedCellsWithTextsRunningOnToTheRight) {
  Worksheet& sheet = results.PrepareResultsSheet(window);
  sheet.SetCell(1, 1, CellValue::Text("Caption"));
  sheet.SetCell(1, 3, CellValue::Number(2.5));
  sheet.SetCell(2, 2, CellValue::Text("to the end"));
  sheet.SetCell(3, 4, CellValue::Text("last"));
  window.Refresh();

  QTableView* table = window.SheetView(1);
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->model()->rowCount(), 3);
  ASSERT_EQ(table->model()->columnCount(), 4);
  EXPECT_EQ(Shown(table, 0, 0), "Caption");
  EXPECT_EQ(Shown(table, 0, 2), "2.5");
  EXPECT_EQ(table->model()->index(0, 2).data(Qt::TextAlignmentRole).value<Qt::Alignment>(),
            Qt::AlignRight | Qt::AlignVCenter);
  EXPECT_EQ(Shown(table, 1, 0), "");
  // A text spans up to the next used cell of its row, or to the last column.
  EXPECT_EQ(table->columnSpan(0, 0), 2);
  EXPECT_EQ(table->columnSpan(0, 2), 1);
  EXPECT_EQ(table->columnSpan(1, 1), 3);
  EXPECT_EQ(table->columnSpan(2, 3), 1);
  EXPECT_EQ(table->model()->headerData(3, Qt::Horizontal).toString(), "D");
  EXPECT_EQ(table->model()->headerData(2, Qt::Vertical).toString(), "3");
}

TEST_F(ResultsWindowFixture, LongNumbersGetColumnsWideEnoughToShowThemWhole) {
  Worksheet& sheet = results.PrepareResultsSheet(window);
  sheet.SetCell(1, 1, CellValue::Text("A caption far longer than any column of numbers"));
  sheet.SetCell(2, 1, CellValue::Number(99.94311725635672));
  sheet.SetCell(2, 2, CellValue::Number(-1.2345678901234567e-250));
  window.Refresh();
  QTableView* table = window.SheetView(1);
  const QFontMetrics metrics(table->font());
  for (int col : {0, 1}) {
    const int textWidth = metrics.horizontalAdvance(Shown(table, 1, col));
    EXPECT_GT(table->columnWidth(col), textWidth) << col;
  }
  // The caption runs on; it does not widen its column.
  EXPECT_LT(table->columnWidth(0), metrics.horizontalAdvance(Shown(table, 0, 0)));
}

TEST_F(ResultsWindowFixture, ALaterCaptureReadsOnlyItsOwnWorksheet) {
  Worksheet& large = results.PrepareResultsSheet(window);
  large.SetCell(1, 1, CellValue::Text("Run"));
  std::vector<std::vector<double>> rows(kMaxRows - 1, std::vector<double>(8, 1.5));
  large.SetRange(2, 1, rows);
  window.Refresh();
  QTableView* first = window.SheetView(1);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->model()->rowCount(), kMaxRows);
  EXPECT_EQ(Shown(first, kMaxRows - 1, 7), "1.5");

  Worksheet& small = results.PrepareResultsSheet(window);
  small.SetCell(1, 1, CellValue::Text("Vapor Pressure Calculator (Ideal)"));
  window.Refresh();
  EXPECT_EQ(window.SheetView(1), first);  // the same page, not built again
  ASSERT_NE(window.SheetView(2), nullptr);
  EXPECT_EQ(Shown(window.SheetView(2), 0, 0), "Vapor Pressure Calculator (Ideal)");

  // A worksheet written again (a distillation's next shot) shows its new cells.
  large.Delete(CellRegion{100, 1, kMaxRows - 99, 8});
  large.SetCell(3, 2, CellValue::Number(7));
  window.Refresh();
  EXPECT_EQ(window.SheetView(1), first);
  EXPECT_EQ(first->model()->rowCount(), 99);
  EXPECT_EQ(Shown(first, 2, 1), "7");
}

TEST_F(ResultsWindowFixture, CtrlSSavesFromAnyWindowAndCtrlWCloses) {
  results.PrepareResultsSheet(window).SetCell(1, 1, CellValue::Text("Caption"));
  window.Refresh();
  QWidget calculator;
  calculator.show();
  calculator.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&calculator));
  morvath::testing::TempFolder folder;
  saveDialog.answers.push_back(folder.File("keys"));
  QTest::keyClick(&calculator, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saveDialog.asked.size(), 1u);
  EXPECT_FALSE(results.HasUnsavedCaptures());
  EXPECT_TRUE(messages.shown.empty());

  window.showNormal();
  window.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  QTest::keyClick(&window, Qt::Key_W, Qt::ControlModifier);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(results.ResultsBook(), nullptr);
  EXPECT_EQ(window.SheetView(1), nullptr);
}

}  // namespace
}  // namespace morvath
