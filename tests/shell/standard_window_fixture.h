#pragma once
// Opens a vapour pressure, boiling point or saturation window on the bundled database as
// "Next >>" does, and finds its controls by their names.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "activity_models.h"
#include "calculator_windows.h"
#include "compound_database.h"
#include "grid_view.h"
#include "mixture_state.h"
#include "next_step.h"
#include "numeric_field.h"
#include "results_workbook.h"
#include "ui_fakes.h"

namespace morvath::testing {

inline const std::string kBundledDatabase = std::string(MORVATH_BIN_DIR) + "/cmpds.xls";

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

class StandardWindowFixture : public ::testing::Test {
protected:
  // The bundled database is read once for all tests.
  static CompoundDatabase& Database() {
    static MemorySettings settings;
    static RecordingMessages loadMessages;
    static CompoundDatabase database = [] {
      CompoundDatabase db(settings, loadMessages, MORVATH_BIN_DIR);
      db.SetDatabasePath(kBundledDatabase);
      db.LoadCompoundDatabase();
      return db;
    }();
    return database;
  }

  // CalcType as the main window names it; compounds by their names in the database.
  void Open(const std::string& calcType, const std::vector<std::string>& names, const std::string& model = "UNIFAC") {
    NextRequest request;
    for (size_t i = 0; i < names.size(); ++i) request.shownNames[i] = names[i];
    request.NumCmpds = static_cast<int>(names.size());
    request.ThermoModel = model;
    request.CalcType = calcType;
    const NextOutcome next = RunNextStep(request, Database(), state, models);
    ASSERT_TRUE(next.openCalculator) << next.message;
    const CalculatorWindowContext context{state, results, resultsWindow, messages, [this] { ++resultsShown; }};
    window.reset(CreateCalculatorWindow(calcType, context));
    ASSERT_NE(window, nullptr);
    window->show();
    ResizeMixtureArraysAfterShow(state);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  template <class W>
  W* Find(const QString& name) const {
    W* widget = window->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  NumericField* Field(const QString& name) const { return Find<NumericField>(name); }
  QLabel* Label(const QString& name) const { return Find<QLabel>(name); }
  GridView* Grid1() const { return Find<GridView>("Grid1"); }
  QCheckBox* Check1() const { return Find<QCheckBox>("Check1"); }
  std::string Text(const QString& labelName) const { return Label(labelName)->text().toStdString(); }

  std::vector<std::string> List1() const {
    std::vector<std::string> lines;
    auto* list = Find<QListWidget>("List1");
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }

  // The row as the grid shows it, columns 0..8.
  std::vector<std::string> GridRow(int row) const {
    GridView* view = Grid1();
    std::vector<std::string> texts;
    for (int col = 0; col < 9; ++col)
      texts.push_back(view->ViewFor(row, col)->model()->index(row, col).data().toString().toStdString());
    return texts;
  }

  void Click(const QString& buttonName) { QTest::mouseClick(Find<QPushButton>(buttonName), Qt::LeftButton); }

  // Replaces a field's text by typing, as the user does after the click selected it.
  void Type(const QString& fieldName, const char* text) {
    NumericField* field = Field(fieldName);
    QTest::mouseClick(field, Qt::LeftButton);
    if (*text == '\0')
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::keyClicks(field, text);
  }

  // Moves the focus from the field to another control and lets the leave check run.
  void Leave(const QString& fieldName, const QString& toName = "Command2") {
    Field(fieldName)->setFocus(Qt::OtherFocusReason);
    Find<QWidget>(toName)->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    QApplication::processEvents();
  }

  MixtureState state;
  ActivityModels models;
  ResultsWorkbook results;
  RecordingResultsWindow resultsWindow;
  RecordingMessages messages;
  int resultsShown = 0;
  std::unique_ptr<QWidget> window;
};

}  // namespace morvath::testing
