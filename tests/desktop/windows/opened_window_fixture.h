#pragma once
// Opens a calculator window on the bundled database as "Next >>" does, finds its
// controls by their names and types into its fields as a user would.
#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "calculators/next_step.h"
#include "desktop/windows/calculator_windows.h"
#include "desktop/windows/grid_view.h"
#include "desktop/windows/numeric_field.h"
#include "engine/mixture_state.h"
#include "engine/models/activity_models.h"
#include "support/ui_fakes.h"
#include "workbook/database/compound_database.h"
#include "workbook/results/results_workbook.h"

namespace morvath::testing {

inline const std::string kBundledDatabase = std::string(MORVATH_BIN_DIR) + "/cmpds.xls";

// The bundled database, read once for all tests.
inline const CompoundDatabase& BundledDatabase() {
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

// ResultsWindow stands in for the results window the captures show.
template <class ResultsWindow>
class OpenedWindowFixture : public ::testing::Test {
protected:
  // Compounds by their names in the database.
  void Open(Calculation calcType, const std::vector<std::string>& names, ActivityModel model = ActivityModel::Unifac) {
    NextRequest request;
    for (size_t i = 0; i < names.size(); ++i) request.shownNames[i] = names[i];
    request.NumCmpds = static_cast<int>(names.size());
    request.ThermoModel = model;
    request.CalcType = calcType;
    const NextOutcome next = RunNextStep(request, BundledDatabase(), state, models);
    ASSERT_TRUE(next.openCalculator) << next.message.value_or("");
    const CalculatorWindowContext context{state, results,           resultsWindow, messages, [this] { ++resultsShown; },
                                          false, &BundledDatabase()};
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
  GridView* ResultsGrid() const { return Find<GridView>("Grid1"); }

  // A cell as the grid shows it, headings included.
  std::string GridText(int row, int col) const {
    return ResultsGrid()->ViewFor(row, col)->model()->index(row, col).data().toString().toStdString();
  }

  // The controls Tab goes through from the one with the focus until it comes back,
  // by name; a grid's view goes by the grid's name.
  std::vector<std::string> TabChain() const {
    std::vector<std::string> names;
    QWidget* const start = QApplication::focusWidget();
    QWidget* at = start;
    for (int i = 0; i < 40 && at != nullptr; ++i) {
      names.push_back((at->objectName().isEmpty() ? at->parentWidget()->objectName() : at->objectName()).toStdString());
      QTest::keyClick(at, Qt::Key_Tab);
      at = QApplication::focusWidget();
      if (at == start) break;
    }
    return names;
  }

  // Every shown button, label and field of the window at least as large as its text needs.
  void ExpectCaptionsWhole(QWidget* shown) const {
    for (QAbstractButton* button : shown->findChildren<QAbstractButton*>())
      if (button->isVisible()) {
        EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
      }
    for (QLabel* label : shown->findChildren<QLabel*>())
      if (label->isVisible() && !label->wordWrap() && !label->text().isEmpty()) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->objectName().toStdString();
      }
    for (QLineEdit* field : shown->findChildren<QLineEdit*>())
      if (field->isVisible()) {
        EXPECT_GE(field->height(), field->sizeHint().height()) << field->objectName().toStdString();
      }
  }

  // A window opens at its first size but may be made smaller, down to what its contents
  // need, which fits a 1920x1200 screen at twice the scale: 960x600, less a panel and a
  // title bar.
  static void ExpectShrinksToFitAScreenAtTwiceTheScale(const QWidget* shown, QSize first) {
    EXPECT_LE(shown->minimumWidth(), first.width());
    EXPECT_LE(shown->minimumHeight(), first.height());
    EXPECT_NE(shown->minimumSize(), first);
    EXPECT_LE(shown->minimumWidth(), 960 - 8);
    EXPECT_LE(shown->minimumHeight(), 600 - 60);
  }

  std::vector<std::string> ListedLines() const {
    std::vector<std::string> lines;
    auto* list = Find<QListWidget>("List1");
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }

  // Replaces a field's text by typing, as the user does after the click selected it.
  void Type(const QString& fieldName, const char* text) {
    NumericField* field = Field(fieldName);
    QTest::mouseClick(field, Qt::LeftButton);
    if (*text == '\0')
      QTest::keyClick(field, Qt::Key_Backspace);
    else
      QTest::keyClicks(field, text);
  }

  MixtureState state;
  ActivityModels models;
  ResultsWorkbook results;
  ResultsWindow resultsWindow;
  RecordingMessages messages;
  int resultsShown = 0;
  std::unique_ptr<QWidget> window;
};

}  // namespace morvath::testing
