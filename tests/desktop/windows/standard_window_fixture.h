#pragma once
// Opens a vapour pressure, boiling point or saturation window on the bundled database as
// "Next >>" does, and finds its controls by their names.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <optional>
#include <string>
#include <vector>

#include "calculators/simple_test_support.h"
#include "opened_window_fixture.h"

namespace morvath::testing {

struct RecordingResultsWindow : ResultsApplication {
  void ShowMinimized() override {
    calls.push_back("ShowMinimized");
    if (QApplication::overrideCursor() != nullptr) cursorDuringCapture = QApplication::overrideCursor()->shape();
  }
  void SetVisible() override { calls.push_back("SetVisible"); }
  void SetCaption(const std::string& caption) override { calls.push_back("SetCaption " + caption); }
  void ArrangeCascade() override { calls.push_back("ArrangeCascade"); }
  std::vector<std::string> calls;
  std::optional<Qt::CursorShape> cursorDuringCapture;
};

// A worksheet cell as text: "" when empty, a number marked with '#'.
inline std::string SheetText(const Worksheet& sheet, int row, int col) {
  const CellValue cell = sheet.Cell(row, col);
  if (cell.isNumber()) return "#" + std::to_string(cell.number());
  return cell.text();
}

class StandardWindowFixture : public OpenedWindowFixture<RecordingResultsWindow> {
protected:
  QLabel* Label(const QString& name) const { return Find<QLabel>(name); }
  QCheckBox* CaptureBox() const { return Find<QCheckBox>("Check1"); }
  std::string Text(const QString& labelName) const { return Label(labelName)->text().toStdString(); }

  // The row as the grid shows it, columns 0..8.
  std::vector<std::string> GridRow(int row) const {
    std::vector<std::string> texts;
    for (int col = 0; col < 9; ++col) texts.push_back(GridText(row, col));
    return texts;
  }

  // The list and the first rows of the grid, as the window shows them, are the
  // calculation's own.
  void ExpectShows(const std::vector<std::string>& lines, const GridModel& grid, int rows) const {
    EXPECT_EQ(ListedLines(), lines);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < 9; ++c) EXPECT_EQ(GridRow(r)[c], grid.Text(r, c)) << r << "," << c;
  }

  // A captured sheet: the caption, the condition, the listed lines, then the grid's four
  // rows as shown.
  void ExpectCaptureFrame(const Worksheet& sheet, const std::string& caption, const std::string& condition) const {
    EXPECT_EQ(SheetText(sheet, 1, 1), caption);
    EXPECT_EQ(SheetText(sheet, 2, 1), condition);
    const std::vector<std::string> lines = ListedLines();
    const int L = static_cast<int>(lines.size());
    for (int i = 0; i < L; ++i) EXPECT_EQ(SheetText(sheet, 3 + i, 1), lines[i]);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 9; ++c) EXPECT_EQ(SheetText(sheet, 3 + L + r, c + 1), GridRow(r)[c]) << r << "," << c;
  }

  void Click(const QString& buttonName) { QTest::mouseClick(Find<QPushButton>(buttonName), Qt::LeftButton); }

  // Moves the focus from the field to another control and lets the leave check run.
  void Leave(const QString& fieldName, const QString& toName = "Command2") {
    Field(fieldName)->setFocus(Qt::OtherFocusReason);
    Find<QWidget>(toName)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
  }
};

}  // namespace morvath::testing
