#pragma once
// The main window: connects the compound database, takes the choice of compounds, model and
// calculation, and opens the chosen calculator.
#include <QDateTime>
#include <QMainWindow>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "desktop/qt_ports.h"
#include "desktop/results_window.h"
#include "engine/mixture_state.h"
#include "engine/models/activity_models.h"
#include "workbook/database/compound_database.h"
#include "workbook/results/results_workbook.h"

class QAction;
class QButtonGroup;
class QFileSystemWatcher;
class QPushButton;
class QRadioButton;

namespace morvath {

class CompoundPicker;

// What the main window needs from the desktop; tests replace the dialogs and boxes.
struct ShellPorts {
  SettingsStore& settings;
  MessageSink& messages;
  OpenDialog& openDialog;
  SaveDialog& saveDialog;
  // Opens a file in the desktop's default application; false when that failed.
  std::function<bool(const std::string& path)> openInDesktop;
  // Where captures that were never saved are kept at exit.
  std::string recoveryFolder;
  // Message boxes over a given window; without it every window uses messages.
  std::function<std::unique_ptr<MessageSink>(QWidget* window)> messagesOver = {};
};

// A message sink that hands every message on to another one, chosen later.
class RoutedMessages : public MessageSink {
public:
  explicit RoutedMessages(MessageSink& target) : target_(&target) {}
  void Route(MessageSink& target) { target_ = &target; }
  void ShowMessage(const std::string& text) override { target_->ShowMessage(text); }

private:
  MessageSink* target_;
};

class MainWindow : public QMainWindow {
  Q_OBJECT
public:
  MainWindow(ShellPorts ports, std::string programFolder, QWidget* parent = nullptr);
  ~MainWindow() override;

  // The start-up sequence: model, remembered path, connect or ask for a file.
  void StartUp();

  // For tests and the calculators.
  MixtureState& State() { return state_; }
  CompoundDatabase& Database() { return database_; }
  ResultsWorkbook& Results() { return results_; }
  ResultsWindow& ResultsView() { return *resultsWindow_; }
  QWidget* Calculator() const { return calculator_; }
  int DbChanged() const { return dbChanged_; }

  void FillCmpdLists();

  // The session is ending (a logout is near): captures never saved go to the recovery
  // copy without asking, once for each state of the results.
  void KeepForSessionEnd();
  // The session ended the program: as KeepForSessionEnd, then every window closes.
  void EndBySession();

signals:
  void calculatorOpened(QWidget* calculator);

protected:
  void closeEvent(QCloseEvent* event) override;

private:
  void BuildControls();
  void BuildMenus();
  void AddCompound();
  void RemoveCompound();
  void UpdateBinaryOption();
  void OnModelChosen(int id);
  void OnCalculationChosen(int id);
  void OnDropDown();
  void EditDatabase();
  void ConnectFromMenu();
  void Next();
  void OpenCalculator();
  void CalculatorClosed();
  void SaveAs();
  void ExitProgram();
  void CloseAll();
  // Widens the window where a picked name needs more room than its drop-down has.
  void ShowNamesWhole();
  // The messages that say where the captures never saved were kept, or why they were not.
  std::vector<std::string> KeepUnsavedResults();
  void WatchDatabase(const std::string& path);
  ConnectActions Actions();

  ShellPorts ports_;
  std::string programFolder_;
  CompoundDatabase database_;
  MixtureState state_;
  ActivityModels models_;
  ActivityModel thermoModel_ = ActivityModel::Unifac;  // the chosen model option
  ResultsWorkbook results_;
  RoutedMessages resultsMessages_;
  RoutedMessages calculatorMessages_;
  std::unique_ptr<MessageSink> resultsSink_;
  std::unique_ptr<MessageSink> calculatorSink_;
  std::unique_ptr<ResultsWindow> resultsWindow_;
  int dbChanged_ = 0;
  bool exiting_ = false;
  bool keptForSessionEnd_ = false;
  QDateTime watchedStamp_;

  std::array<CompoundPicker*, 6> combos_{};
  std::array<QRadioButton*, 3> modelOptions_{};
  std::array<QRadioButton*, 7> calcOptions_{};
  QButtonGroup* modelGroup_ = nullptr;
  QButtonGroup* calcGroup_ = nullptr;
  QAction* preciseAction_ = nullptr;  // "Precise bubble points"
  QAction* resultsAction_ = nullptr;  // Window > Morvath Results
  QPushButton* addButton_ = nullptr;
  QPushButton* removeButton_ = nullptr;
  QPushButton* editButton_ = nullptr;
  QPushButton* nextButton_ = nullptr;
  QFileSystemWatcher* watcher_ = nullptr;
  QWidget* calculator_ = nullptr;
};

}  // namespace morvath
