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
