#include "shell/results_window.h"

#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

#include "support/ui_fakes.h"

namespace morvath {
namespace {

TEST(ResultsWindow, ShowsTheUsedCellsWithTextsRunningOnToTheRight) {
  morvath::testing::RecordingMessages messages;
  morvath::testing::ScriptedSaveDialog saveDialog;
  ResultsWorkbook results;
  ResultsWindow window(results, saveDialog, messages);
  Worksheet& sheet = results.PrepareResultsSheet(window);
  sheet.SetCell(1, 1, CellValue::Text("Caption"));
  sheet.SetCell(1, 3, CellValue::Number(2.5));
  sheet.SetCell(2, 2, CellValue::Text("to the end"));
  sheet.SetCell(3, 4, CellValue::Text("last"));
  window.Refresh();

  auto* table = qobject_cast<QTableWidget*>(window.findChild<QTabWidget*>()->currentWidget());
  ASSERT_NE(table, nullptr);
  ASSERT_EQ(table->rowCount(), 3);
  ASSERT_EQ(table->columnCount(), 4);
  EXPECT_EQ(table->item(0, 0)->text(), "Caption");
  EXPECT_EQ(table->item(0, 2)->text(), "2.5");
  EXPECT_EQ(table->item(0, 2)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
  EXPECT_EQ(table->item(1, 0), nullptr);
  // A text spans up to the next used cell of its row, or to the last column.
  EXPECT_EQ(table->columnSpan(0, 0), 2);
  EXPECT_EQ(table->columnSpan(0, 2), 1);
  EXPECT_EQ(table->columnSpan(1, 1), 3);
  EXPECT_EQ(table->columnSpan(2, 3), 1);
  EXPECT_EQ(table->horizontalHeaderItem(3)->text(), "D");
}

}  // namespace
}  // namespace morvath
