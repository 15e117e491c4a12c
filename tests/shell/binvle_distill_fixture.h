/*
 * Runs a calculator window inside a test without the real results window or file dialog. Open
 * passes the chosen compounds, model and calculation type through RunNextStep, which works on the
 * fixture's mixture state and models, then creates and shows the window on that state. Tests must
 * call Open before any helper that looks up a control, because those search the open window by
 * object name. The compound database is loaded once and shared by all tests in the process, while
 * everything else is new for each test.
 */
#pragma once
// Opens the binary VLE or distillation window on the bundled database as "Next >>"
// does, finds its controls by name and drives them as a user would.
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "activity_models.h"
#include "calculator_windows.h"
#include "compound_database.h"
#include "line_chart_view.h"
#include "mixture_state.h"
#include "next_step.h"
#include "numeric_field.h"
#include "results_workbook.h"
#include "ui_fakes.h"

namespace morvath::windowtest {

using morvath::testing::RecordingMessages;

// Stands in for the results window; it counts requests to minimise and ignores the other calls.
struct CountingResultsWindow : ResultsApplication {
  void ShowMinimized() override { ++shownMinimized; }
  void SetVisible() override {}
  void SetCaption(const std::string&) override {}
  void ArrangeCascade() override {}
  int shownMinimized = 0;
};

// Answers the image dialog with a path given in advance.
struct ScriptedImageDialog : ImageFileDialog {
  // Records the suggested name before answering, so a test can check both how often it was asked
  // and with what. An answer left unset returns an empty optional.
  std::optional<std::string> AskImageFileName(QWidget*, const std::string& suggested) override {
    asked.push_back(suggested);
    return answer;
  }
  std::optional<std::string> answer;
  std::vector<std::string> asked;
};

class CalculatorWindowFixture : public ::testing::Test {
protected:
  // The settings and messages are declared before the database because its constructor takes them,
  // and statics are destroyed in reverse order, so they also outlive it. The reference is not
  // const: a change made by one test is seen by later ones.
  static CompoundDatabase& Database() {
    static morvath::testing::MemorySettings settings;
    static RecordingMessages loadMessages;
    static CompoundDatabase database = [] {
      CompoundDatabase db(settings, loadMessages, MORVATH_BIN_DIR);
      db.SetDatabasePath(std::string(MORVATH_BIN_DIR) + "/cmpds.xls");
      db.LoadCompoundDatabase();
      return db;
    }();
    return database;
  }

  // CalcType "BinVLE" or "Distill"; compounds by their names in the database.
  void Open(const std::string& calcType, const std::vector<std::string>& names, const std::string& model = "UNIFAC") {
    // A failed ASSERT in here leaves only Open; the calling test carries on unless it checks
    // HasFatalFailure().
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
    // activateWindow() only asks the window system for activation, so the test waits until it has
    // happened before it sends input.
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  }

  template <class W>
  W* Find(const QString& name) const {
    // The search covers nested children and needs both the object name and the type to match;
    // otherwise the failure is recorded and null is returned.
    W* widget = window->findChild<W*>(name);
    EXPECT_NE(widget, nullptr) << name.toStdString();
    return widget;
  }
  NumericField* Field(const QString& name) const { return Find<NumericField>(name); }
  // Reads the Qt property "text", so labels, buttons and input fields all work without naming
  // their class; a widget without that property gives an empty string.
  std::string Text(const QString& name) const { return Find<QWidget>(name)->property("text").toString().toStdString(); }
  bool Enabled(const QString& name) const { return Find<QWidget>(name)->isEnabled(); }

  std::vector<std::string> List1() const {
    std::vector<std::string> lines;
    auto* list = Find<QListWidget>("List1");
    for (int i = 0; i < list->count(); ++i) lines.push_back(list->item(i)->text().toStdString());
    return lines;
  }

  void Click(const QString& name) { QTest::mouseClick(Find<QWidget>(name), Qt::LeftButton); }

  // Replaces a field's text by typing, as the user does after the click selected it.
  void Type(const QString& fieldName, const char* text) {
    NumericField* field = Field(fieldName);
    QTest::mouseClick(field, Qt::LeftButton);
    QTest::keyClicks(field, text);
  }

  MixtureState state;
  ActivityModels models;
  ResultsWorkbook results;
  CountingResultsWindow resultsWindow;
  RecordingMessages messages;
  int resultsShown = 0;
  // Declared last so that it is destroyed first, while the state, results and messages given to it
  // in Open still exist.
  std::unique_ptr<QWidget> window;
};

}  // namespace morvath::windowtest
