#include "desktop/main_window.h"

#include <cstdio>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

#include "calculators/next_step.h"
#include "desktop/about_dialog.h"
#include "desktop/app_icon.h"
#include "desktop/compound_picker.h"
#include "desktop/windows/calculator_windows.h"
#include "workbook/database/compound_notes.h"

namespace morvath {

namespace {

QRect Twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }

// The options sit 120 twips in from the frame's sides.
void InsetLikeTheDesign(QLayout* layout) {
  const QMargins m = layout->contentsMargins();
  const int side = 120 / 15;
  layout->setContentsMargins(side, m.top(), side, m.bottom());
}

// The calculation and model of each option, in the order of the options.
constexpr Calculation kCalcTypes[7] = {Calculation::VapPress,  Calculation::BoilPt,     Calculation::BinVLE,
                                       Calculation::Distill,   Calculation::Saturation, Calculation::DewPt,
                                       Calculation::TernaryMap};
constexpr ActivityModel kModels[3] = {ActivityModel::Ideal, ActivityModel::Unifac, ActivityModel::Nrtl};
// Where the main window keeps its options, beside the database's setting.
constexpr const char* kOptionsSection = "Options";
constexpr const char* kPreciseKey = "PreciseBubblePoints";

}  // namespace

MainWindow::MainWindow(ShellPorts ports, std::string programFolder, QWidget* parent)
    : QMainWindow(parent),
      ports_(std::move(ports)),
      programFolder_(std::move(programFolder)),
      database_(ports_.settings, ports_.messages, programFolder_),
      resultsMessages_(ports_.messages),
      calculatorMessages_(ports_.messages),
      resultsWindow_(std::make_unique<ResultsWindow>(results_, ports_.saveDialog, resultsMessages_)) {
  if (ports_.messagesOver) {
    resultsSink_ = ports_.messagesOver(resultsWindow_.get());
    resultsMessages_.Route(*resultsSink_);
  }
  setObjectName("frmMain");
  setWindowTitle("Morvath");
  setWindowIcon(MorvathIcon());
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                 Qt::WindowCloseButtonHint);
  state_.Models = &models_;
  BuildMenus();
  BuildControls();
  // Compact at first: as large as the contents would like (a new window would get no
  // more than two thirds of the screen).
  resize(sizeHint());
  watcher_ = new QFileSystemWatcher(this);
  auto changed = [this] {
    dbChanged_ = 1;
    // Editors often save by replacing the file, which drops it from the watch list.
    const QString path = QString::fromStdString(database_.DatabasePath());
    if (QFileInfo::exists(path) && !watcher_->files().contains(path)) watcher_->addPath(path);
  };
  connect(watcher_, &QFileSystemWatcher::fileChanged, this, changed);
  connect(watcher_, &QFileSystemWatcher::directoryChanged, this, [this, changed] {
    const QFileInfo info(QString::fromStdString(database_.DatabasePath()));
    if (info.exists() && info.lastModified() != watchedStamp_) {
      watchedStamp_ = info.lastModified();
      changed();
    }
  });
}

MainWindow::~MainWindow() = default;

void MainWindow::BuildMenus() {
  QMenu* file = menuBar()->addMenu("&File");
  file->setObjectName("mnuFile");
  QAction* connectAction = file->addAction("Connect Database", this, &MainWindow::ConnectFromMenu);
  connectAction->setObjectName("mnuConnect");
  QAction* saveAs = file->addAction("Save As", this, &MainWindow::SaveAs);
  saveAs->setObjectName("mnuSaveAs");
  QAction* exitAction = file->addAction("&Exit", this, &MainWindow::ExitProgram);
  exitAction->setObjectName("mnuExit");
  QMenu* options = menuBar()->addMenu("&Options");
  options->setObjectName("mnuOptions");
  QAction* precise = options->addAction("Precise bubble points");
  precise->setObjectName("mnuPrecise");
  precise->setCheckable(true);
  precise->setChecked(ports_.settings.ReadSetting(kSettingsApp, kOptionsSection, kPreciseKey, "0") == "1");
  connect(precise, &QAction::toggled, this, [this](bool on) {
    ports_.settings.WriteSetting(kSettingsApp, kOptionsSection, kPreciseKey, on ? "1" : "0");
  });
  preciseAction_ = precise;
  // The results window starts minimised, and not every desktop has a task bar.
  QMenu* windows = menuBar()->addMenu("&Window");
  windows->setObjectName("mnuWindow");
  resultsAction_ =
      windows->addAction(QString::fromStdString(kResultsCaption), this, [this] { resultsWindow_->Raise(); });
  resultsAction_->setObjectName("mnuResults");
  resultsAction_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
  QMenu* help = menuBar()->addMenu("&Help");
  help->setObjectName("mnuHelp");
  QAction* about = help->addAction("&About", this, [this] {
    AboutDialog dialog(this);
    dialog.exec();
  });
  about->setObjectName("mnuAbout");
}

void MainWindow::BuildControls() {
  // Three columns as drawn at the window's first size: the compound drop-downs over
  // "(+) Cmpd" and "(-) Cmpd", the model frame over "Edit Cmpnd Database", the
  // calculation frame over "Next >>". A larger font widens them, and so does a long
  // name picked, which the drop-downs show whole.
  auto* central = new QWidget(this);
  setCentralWidget(central);
  auto* columns = new QHBoxLayout(central);
  columns->setContentsMargins(Twips(120, 0, 0, 0).x(), 0, Twips(120, 0, 0, 0).x(), Twips(0, 120, 0, 0).y());
  columns->setSpacing(0);

  auto* compounds = new QVBoxLayout;
  compounds->setSpacing(Twips(0, 360 - 315, 0, 0).y());
  compounds->addSpacing(Twips(0, 120, 0, 0).y());
  for (int k = 0; k < 6; ++k) {
    auto* combo = new CompoundPicker(central);
    combo->setObjectName(QString("Combo1_%1").arg(k));
    // The names do not widen the window; the open list shows them whole.
    combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    combo->setMinimumContentsLength(12);
    combo->setMinimumWidth(Twips(0, 0, 1935, 0).width());
    QSizePolicy policy = combo->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    combo->setSizePolicy(policy);
    combo->setVisible(false);
    combo->setEnabled(false);
    combo->beforePopup = [this] { OnDropDown(); };
    connect(combo, &QComboBox::currentTextChanged, this, &MainWindow::ShowNamesWhole);
    compounds->addWidget(combo);
    combos_[k] = combo;
  }
  compounds->addStretch(1);
  auto* countButtons = new QHBoxLayout;
  countButtons->setSpacing(0);
  addButton_ = new QPushButton("(+) &Cmpd", central);
  addButton_->setObjectName("Command1");
  removeButton_ = new QPushButton("(-) C&mpd", central);
  removeButton_->setObjectName("Command2");
  removeButton_->setEnabled(false);
  countButtons->addWidget(addButton_);
  countButtons->addWidget(removeButton_);
  compounds->addLayout(countButtons);

  auto* frame1 = new QGroupBox("Thermodynamics", central);
  frame1->setObjectName("Frame1");
  frame1->setMinimumSize(Twips(0, 0, 1695, 1455).size());
  auto* modelLayout = new QVBoxLayout(frame1);
  InsetLikeTheDesign(modelLayout);
  modelGroup_ = new QButtonGroup(this);
  const char* modelCaptions[3] = {"&Ideal", "&UNIFAC", "N&RTL"};
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(modelCaptions[i], frame1);
    option->setObjectName(QString("Option1_%1").arg(i));
    modelLayout->addWidget(option);
    modelGroup_->addButton(option, i);
    modelOptions_[i] = option;
  }
  modelLayout->addStretch(1);
  connect(modelGroup_, &QButtonGroup::idClicked, this, &MainWindow::OnModelChosen);
  editButton_ = new QPushButton("&Edit Cmpnd Database", central);
  editButton_->setObjectName("Command4");
  editButton_->setEnabled(false);
  auto* model = new QVBoxLayout;
  model->addWidget(frame1);
  model->addStretch(1);
  model->addWidget(editButton_);

  auto* frame2 = new QGroupBox("Calculation", central);
  frame2->setObjectName("Frame2");
  frame2->setMinimumSize(Twips(0, 0, 1695, 2655).size());
  auto* calcLayout = new QVBoxLayout(frame2);
  InsetLikeTheDesign(calcLayout);
  calcGroup_ = new QButtonGroup(this);
  const char* calcCaptions[7] = {"&Vapor Pressure", "&Boiling Point", "Binar&y VLE", "&Distillation",
                                 "&Saturation",     "De&w Point",     "&Ternary Map"};
  for (int i = 0; i < 7; ++i) {
    auto* option = new QRadioButton(calcCaptions[i], frame2);
    option->setObjectName(QString("Option2_%1").arg(i));
    calcGroup_->addButton(option, i);
    calcOptions_[i] = option;
  }
  // On screen: Vapor Pressure, Boiling Point, Saturation, Binary VLE, Distillation, Dew
  // Point, Ternary Map.
  for (int i : {0, 1, 4, 2, 3, 5, 6}) calcLayout->addWidget(calcOptions_[i]);
  calcLayout->addStretch(1);
  calcOptions_[2]->setEnabled(false);
  calcOptions_[6]->setEnabled(false);
  connect(calcGroup_, &QButtonGroup::idClicked, this, &MainWindow::OnCalculationChosen);
  nextButton_ = new QPushButton("&Next >>", central);
  nextButton_->setObjectName("Command3");
  nextButton_->setEnabled(false);
  auto* calculation = new QVBoxLayout;
  calculation->addWidget(frame2);
  calculation->addStretch(1);
  calculation->addWidget(nextButton_);

  columns->addLayout(compounds, 1);
  columns->addSpacing(Twips(0, 0, 2280 - 2055, 0).width());
  columns->addLayout(model);
  columns->addSpacing(Twips(0, 0, 4200 - 3975, 0).width());
  columns->addLayout(calculation);

  // Captions stay whole however small the window is made.
  for (QAbstractButton* button : central->findChildren<QAbstractButton*>()) {
    QSizePolicy policy = button->sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Minimum);
    button->setSizePolicy(policy);
  }
  for (QGroupBox* frame : {frame1, frame2}) frame->setMinimumSize(frame->minimumSize().expandedTo(frame->sizeHint()));
  // The design's size at least, or what the contents need.
  central->setMinimumSize(Twips(0, 0, 6015, 3015).size().expandedTo(columns->minimumSize()));

  std::vector<QWidget*> chain(combos_.begin(), combos_.end());
  chain.insert(chain.end(), {addButton_, removeButton_});
  chain.insert(chain.end(), modelOptions_.begin(), modelOptions_.end());
  chain.push_back(editButton_);
  for (int i : {0, 1, 4, 2, 3, 5, 6}) chain.push_back(calcOptions_[i]);
  chain.push_back(nextButton_);
  for (size_t i = 1; i < chain.size(); ++i) setTabOrder(chain[i - 1], chain[i]);

  connect(addButton_, &QPushButton::clicked, this, &MainWindow::AddCompound);
  connect(removeButton_, &QPushButton::clicked, this, &MainWindow::RemoveCompound);
  connect(editButton_, &QPushButton::clicked, this, &MainWindow::EditDatabase);
  connect(nextButton_, &QPushButton::clicked, this, &MainWindow::Next);
}

ConnectActions MainWindow::Actions() {
  ConnectActions actions;
  actions.EnableEditAndLink = [this](const std::string& path) {
    editButton_->setEnabled(true);
    WatchDatabase(path);
  };
  actions.FillCmpdLists = [this] { FillCmpdLists(); };
  return actions;
}

void MainWindow::StartUp() {
  modelOptions_[1]->setChecked(true);
  thermoModel_ = ActivityModel::Unifac;
  state_.ThermoModel = ActivityModelName(thermoModel_);
  dbChanged_ = 0;
  state_.NumCmpds = 0;
  database_.StartUp(ports_.openDialog, Actions());
}

void MainWindow::ConnectFromMenu() { database_.ConnectFromMenu(ports_.openDialog, Actions()); }

void MainWindow::WatchDatabase(const std::string& path) {
  if (!watcher_->files().isEmpty()) watcher_->removePaths(watcher_->files());
  if (!watcher_->directories().isEmpty()) watcher_->removePaths(watcher_->directories());
  const QFileInfo info(QString::fromStdString(path));
  watchedStamp_ = info.lastModified();
  if (info.exists()) watcher_->addPath(info.absoluteFilePath());
  if (info.absoluteDir().exists()) watcher_->addPath(info.absolutePath());
}

void MainWindow::ShowNamesWhole() {
  int more = 0;
  for (const CompoundPicker* combo : combos_)
    if (combo->isVisible()) more = std::max(more, combo->sizeHint().width() - combo->width());
  if (more <= 0 || !isVisible()) return;
  const int wanted = width() + more;
  // No wider than the screen: a longer name shows its start.
  const QScreen* screen = this->screen();
  const int frame = frameGeometry().width() - width();
  const int most = screen != nullptr ? screen->availableGeometry().width() - frame : wanted;
  resize(std::max(width(), std::min(wanted, most)), height());
}

void MainWindow::FillCmpdLists() {
  std::array<std::string, kMaxCmpds> remembered;
  for (int k = 0; k < 6; ++k) remembered[k] = combos_[k]->currentText().toStdString();
  const CompoundLists lists = morvath::FillCmpdLists(database_.CmpdSheet, remembered);
  QStringList items;
  for (const std::string& name : lists.names) items << QString::fromStdString(name);
  const auto notes = NotesByName(database_.NotesSheet);
  const int listWidth = combos_[0]->ListWidth(items);
  for (int k = 0; k < 6; ++k) combos_[k]->SetCompounds(items, notes, lists.chosen[k], listWidth);
}

void MainWindow::OnDropDown() {
  if (dbChanged_ != 1) return;
  dbChanged_ = 0;
  const ReloadOutcome outcome = database_.ReloadCompoundDatabase();
  if (outcome.reloaded) FillCmpdLists();
  if (outcome.message) ports_.messages.ShowMessage(*outcome.message);
}

void MainWindow::AddCompound() {
  if (state_.NumCmpds >= 6) return;
  state_.NumCmpds += 1;
  if (state_.NumCmpds == 6) addButton_->setEnabled(false);
  removeButton_->setEnabled(true);
  nextButton_->setEnabled(true);
  for (int k = 0; k < state_.NumCmpds; ++k) {
    combos_[k]->setEnabled(true);
    combos_[k]->setVisible(true);
  }
  UpdateBinaryOption();
  ShowNamesWhole();
}

void MainWindow::RemoveCompound() {
  if (state_.NumCmpds <= 0) return;
  state_.NumCmpds -= 1;
  if (state_.NumCmpds == 0) {
    removeButton_->setEnabled(false);
    nextButton_->setEnabled(false);
  }
  for (int k = state_.NumCmpds; k < 6; ++k) {
    combos_[k]->setEnabled(false);
    combos_[k]->setVisible(false);
  }
  addButton_->setEnabled(true);
  UpdateBinaryOption();
}

void MainWindow::UpdateBinaryOption() {
  calcOptions_[2]->setEnabled(state_.NumCmpds == 2);
  calcOptions_[6]->setEnabled(state_.NumCmpds == 3);
}

void MainWindow::OnModelChosen(int id) {
  thermoModel_ = kModels[id];
  state_.ThermoModel = ActivityModelName(thermoModel_);
}

void MainWindow::OnCalculationChosen(int id) { state_.CalcType = kCalcTypes[id]; }

void MainWindow::EditDatabase() {
  const std::string path = database_.DatabasePath();
  if (!FileExists(path)) {
    ports_.messages.ShowMessage("The compound database " + path + " cannot be found");
    return;
  }
  if (!ports_.openInDesktop || !ports_.openInDesktop(path))
    ports_.messages.ShowMessage("No program could open the compound database " + path);
}

void MainWindow::Next() {
  NextRequest request;
  for (int k = 0; k < 6; ++k) request.shownNames[k] = combos_[k]->currentText().toStdString();
  request.NumCmpds = state_.NumCmpds;
  request.ThermoModel = thermoModel_;
  request.CalcType = state_.CalcType;
  request.binarySelectedWhileDisabled = calcOptions_[2]->isChecked() && !calcOptions_[2]->isEnabled();
  request.ternarySelectedWhileDisabled = calcOptions_[6]->isChecked() && !calcOptions_[6]->isEnabled();
  const NextOutcome outcome = RunNextStep(request, database_, state_, models_);
  if (outcome.deselectBinary) {
    state_.CalcType.reset();
    calcGroup_->setExclusive(false);
    calcOptions_[2]->setChecked(false);
    calcGroup_->setExclusive(true);
  }
  if (outcome.deselectTernary) {
    state_.CalcType.reset();
    calcGroup_->setExclusive(false);
    calcOptions_[6]->setChecked(false);
    calcGroup_->setExclusive(true);
  }
  if (outcome.message) ports_.messages.ShowMessage(*outcome.message);
  if (outcome.openCalculator) OpenCalculator();
}

void MainWindow::OpenCalculator() {
  CalculatorWindowContext context{state_,
                                  results_,
                                  *resultsWindow_,
                                  calculatorMessages_,
                                  [this] {
                                    keptForSessionEnd_ = false;
                                    resultsWindow_->Refresh();
                                  },
                                  preciseAction_->isChecked(),
                                  &database_};
  if (!state_.CalcType) return;
  QWidget* window = CreateCalculatorWindow(*state_.CalcType, context);
  if (window == nullptr) return;
  calculator_ = window;
  if (ports_.messagesOver) {
    calculatorSink_ = ports_.messagesOver(window);
    calculatorMessages_.Route(*calculatorSink_);
  }
  window->setAttribute(Qt::WA_DeleteOnClose);
  // The main window is hidden meanwhile: its keys for the results window work here too.
  window->addAction(resultsAction_);
  connect(window, &QObject::destroyed, this, &MainWindow::CalculatorClosed);
  window->show();
  hide();
  ResizeMixtureArraysAfterShow(state_);
  emit calculatorOpened(window);
}

void MainWindow::CalculatorClosed() {
  calculator_ = nullptr;
  calculatorMessages_.Route(ports_.messages);
  calculatorSink_.reset();
  if (!exiting_) show();
}

void MainWindow::SaveAs() { results_.SaveResultsAs(ports_.saveDialog, ports_.messages); }

void MainWindow::ExitProgram() {
  exiting_ = true;
  if (results_.HasUnsavedCaptures()) results_.SaveResultsAs(ports_.saveDialog, ports_.messages);
  for (const std::string& message : KeepUnsavedResults()) ports_.messages.ShowMessage(message);
  CloseAll();
}

void MainWindow::CloseAll() {
  if (calculator_ != nullptr) calculator_->close();
  resultsWindow_->hide();
  hide();  // its place is remembered as it goes
  QApplication::quit();
}

void MainWindow::KeepForSessionEnd() {
  if (keptForSessionEnd_) return;
  keptForSessionEnd_ = true;
  // No one is left to read a message box: the messages go to the error output.
  for (const std::string& message : KeepUnsavedResults()) std::fprintf(stderr, "%s\n", message.c_str());
}

void MainWindow::EndBySession() {
  KeepForSessionEnd();
  exiting_ = true;
  CloseAll();
}

std::vector<std::string> MainWindow::KeepUnsavedResults() {
  // No spreadsheet application outlives the program: captures never saved are kept in
  // the user's data folder rather than lost.
  std::vector<const Workbook*> unsaved;
  for (const Workbook& book : results_.RetiredBooks()) unsaved.push_back(&book);
  if (results_.HasUnsavedCaptures() && results_.ResultsBook() != nullptr) unsaved.push_back(results_.ResultsBook());
  std::vector<std::string> messages;
  if (unsaved.empty()) return messages;
  const QDir folder(QString::fromStdString(ports_.recoveryFolder));
  QDir().mkpath(folder.absolutePath());
  const QString stamp = QDateTime::currentDateTime().toString("yyyy-MM-dd hh-mm-ss");
  std::string kept;
  for (size_t i = 0; i < unsaved.size(); ++i) {
    QString name = "Morvath results " + stamp;
    if (unsaved.size() > 1) name += QString(" (%1)").arg(i + 1);
    const std::string path = folder.filePath(name + ".xls").toStdString();
    try {
      unsaved[i]->SaveAs(path);
      kept += (kept.empty() ? "" : ", ") + path;
    } catch (const WorkbookError& e) {
      messages.push_back(std::string("Results that were not saved could not be kept: ") + e.what());
    }
  }
  if (!kept.empty()) messages.push_back("Results that were not saved are kept in " + kept);
  return messages;
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!exiting_) ExitProgram();
  event->accept();
}

}  // namespace morvath
