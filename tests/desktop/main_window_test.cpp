#include "desktop/main_window.h"

#include <gtest/gtest.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>

#include <filesystem>

#include "desktop/about_dialog.h"
#include "desktop/qt_ports.h"
#include "desktop/session_end.h"
#include "desktop/windows/window_parts.h"
#include "support/temp_folder.h"
#include "support/ui_fakes.h"
#include "workbook/workbook.h"

namespace morvath {
namespace {

using morvath::testing::MemorySettings;
using morvath::testing::RecordingMessages;
using morvath::testing::ScriptedOpenDialog;
using morvath::testing::ScriptedSaveDialog;

const std::string kBundled = std::string(MORVATH_BIN_DIR) + "/cmpds.xls";

struct MainWindowFixture : ::testing::Test {
  // The test's databases and the captures kept at exit, removed after the window.
  morvath::testing::TempFolder scratch;
  MemorySettings settings;
  RecordingMessages messages;
  ScriptedOpenDialog openDialog;
  ScriptedSaveDialog saveDialog;
  std::unique_ptr<MainWindow> window;

  // Messages raised over a window, with the name of that window.
  struct OverWindow : MessageSink {
    OverWindow(std::vector<std::string>& log, QWidget* w) : shown(log), window(w) {}
    void ShowMessage(const std::string& text) override {
      shown.push_back(window->objectName().toStdString() + ": " + text);
    }
    std::vector<std::string>& shown;
    QWidget* window;
  };
  std::vector<std::string> shownOver;
  // Recovery copies go into the test's own folder, so that a run leaves nothing behind.
  std::string recoveryFolder = scratch.Path().string();

  std::function<bool(const std::string&)> openInDesktop = [](const std::string&) { return true; };

  void Start(const std::string& programFolder) {
    ShellPorts ports{settings, messages, openDialog, saveDialog, openInDesktop, recoveryFolder, [this](QWidget* w) {
                       return std::make_unique<OverWindow>(shownOver, w);
                     }};
    window = std::make_unique<MainWindow>(ports, programFolder);
    window->StartUp();
  }
  QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
  QComboBox* Combo(int k) { return window->findChild<QComboBox*>(QString("Combo1_%1").arg(k)); }
  QRadioButton* CalculationOption(int k) { return window->findChild<QRadioButton*>(QString("Option2_%1").arg(k)); }
  void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
};

TEST_F(MainWindowFixture, StartWithoutDatabaseAndCancelledDialog) {
  Start(scratch.File("no-such-folder"));
  EXPECT_EQ(openDialog.asked.size(), 1u);  // the open dialog came up at once
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(Button("Command1")->isEnabled());
  EXPECT_FALSE(Button("Command3")->isEnabled());
  Click("Command1");
  EXPECT_EQ(Combo(0)->count(), 0);
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"Must connect to Compound Database"});
}

TEST_F(MainWindowFixture, StartsOnTheBundledDatabaseWithUnifac) {
  Start(MORVATH_BIN_DIR);
  EXPECT_TRUE(openDialog.asked.empty());
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(window->State().ThermoModel, "UNIFAC");
  EXPECT_TRUE(Button("Command4")->isEnabled());
  EXPECT_GT(Combo(0)->count(), 50);
  EXPECT_EQ(Combo(0)->currentText().toStdString(), "Water");  // the first compound of the sheet
  EXPECT_EQ(settings.values["Morvath/Startup/Cmpdata"], kBundled);
}

TEST_F(MainWindowFixture, CompoundCountButtons) {
  Start(MORVATH_BIN_DIR);
  for (int i = 0; i < 6; ++i) Click("Command1");
  EXPECT_FALSE(Button("Command1")->isEnabled());
  EXPECT_TRUE(Combo(5)->isVisibleTo(window.get()));
  Click("Command2");
  EXPECT_TRUE(Button("Command1")->isEnabled());
  EXPECT_FALSE(Combo(5)->isVisibleTo(window.get()));
  for (int i = 0; i < 5; ++i) Click("Command2");
  EXPECT_FALSE(Button("Command2")->isEnabled());
  EXPECT_FALSE(Button("Command3")->isEnabled());
  EXPECT_EQ(window->State().NumCmpds, 0);
}

// At the desktop's usual sizes the window keeps its arrangement, shows every caption
// whole, and stays as compact as its contents allow.
TEST_F(MainWindowFixture, KeepsItsArrangementWithCaptionsWholeAt9To14Points) {
  const QFont before = QApplication::font();
  for (int points : {9, 14}) {
    QFont font = before;
    font.setPointSize(points);
    QApplication::setFont(font);
    Start(MORVATH_BIN_DIR);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(window->size(), window->sizeHint()) << points;
    EXPECT_LT(window->minimumWidth(), window->maximumWidth()) << points;  // not of a fixed size
    EXPECT_GE(window->centralWidget()->height(), 3015 / 15);
    auto place = [&](const char* name) {
      auto* w = window->findChild<QWidget*>(name);
      return QRect(w->mapTo(window.get(), QPoint(0, 0)), w->size());
    };
    EXPECT_LT(place("Combo1_0").right(), place("Frame1").left());
    EXPECT_LT(place("Frame1").right(), place("Frame2").left());
    EXPECT_EQ(place("Command1").top(), place("Command3").top());
    EXPECT_EQ(place("Command4").top(), place("Command3").top());
    EXPECT_GT(place("Command3").top(), place("Frame2").bottom());
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
      EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString() << " " << points;
      EXPECT_GE(button->height(), button->sizeHint().height()) << button->objectName().toStdString();
    }
  }
  QApplication::setFont(before);
}

TEST_F(MainWindowFixture, BinaryOptionFollowsTheCompoundCount) {
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  EXPECT_FALSE(CalculationOption(2)->isEnabled());
  Click("Command1");
  ASSERT_TRUE(CalculationOption(2)->isEnabled());
  QTest::mouseClick(CalculationOption(2), Qt::LeftButton);
  EXPECT_EQ(window->State().CalcType, Calculation::BinVLE);
  Click("Command1");
  EXPECT_TRUE(CalculationOption(2)->isChecked());
  EXPECT_FALSE(CalculationOption(2)->isEnabled());
}

// The seventh choice, below the others, takes exactly three compounds.
TEST_F(MainWindowFixture, TernaryMapFollowsTheCompoundCountAndOpensItsWindow) {
  Start(MORVATH_BIN_DIR);
  window->show();
  QCoreApplication::processEvents();
  EXPECT_EQ(CalculationOption(6)->text().remove('&').toStdString(), "Ternary Map");
  EXPECT_GT(CalculationOption(6)->y(), CalculationOption(5)->y());
  for (int k = 0; k < 2; ++k) Click("Command1");
  EXPECT_FALSE(CalculationOption(6)->isEnabled());
  Click("Command1");
  ASSERT_TRUE(CalculationOption(6)->isEnabled());
  QTest::mouseClick(CalculationOption(6), Qt::LeftButton);
  EXPECT_EQ(window->State().CalcType, Calculation::TernaryMap);
  Click("Command3");
  ASSERT_NE(window->Calculator(), nullptr);
  EXPECT_EQ(window->Calculator()->objectName().toStdString(), "frmTernaryMap");
}

// The sixth choice sits below the other five, which keep their places.
TEST_F(MainWindowFixture, DewPointIsTheLastCalculationAndOpensItsWindow) {
  Start(MORVATH_BIN_DIR);
  const char* topToBottom[6] = {"Vapor Pressure", "Boiling Point", "Saturation",
                                "Binary VLE",     "Distillation",  "Dew Point"};
  const int option[6] = {0, 1, 4, 2, 3, 5};
  window->show();
  QCoreApplication::processEvents();
  for (int k = 0; k < 6; ++k) {
    EXPECT_EQ(CalculationOption(option[k])->text().remove('&').toStdString(), topToBottom[k]);
    if (k > 0) {
      EXPECT_GT(CalculationOption(option[k])->y(), CalculationOption(option[k - 1])->y()) << topToBottom[k];
    }
  }
  EXPECT_TRUE(CalculationOption(5)->isEnabled());
  Click("Command1");
  QTest::mouseClick(CalculationOption(5), Qt::LeftButton);
  EXPECT_EQ(window->State().CalcType, Calculation::DewPt);
  Click("Command3");
  ASSERT_NE(window->Calculator(), nullptr);
  EXPECT_EQ(window->Calculator()->objectName().toStdString(), "frmDewPnt");
  EXPECT_FALSE(window->isVisible());
}

// A small database: the compounds given, UNIFAC rows for those listed in withUnifac.
std::string WriteDatabase(const morvath::testing::TempFolder& folder, const std::string& name,
                          const std::vector<std::string>& compounds, const std::vector<std::string>& withUnifac) {
  Workbook book = Workbook::Create();
  book.SetName(1, "Cmpd Data");
  Worksheet& cmpd = book.ByPosition(1);
  const char* headings[8] = {"Name", "MolWt", "Density", "AntA", "AntB", "AntC", "AntTmin", "AntTmax"};
  for (int c = 0; c < 8; ++c) cmpd.SetCell(1, c + 1, CellValue::Text(headings[c]));
  for (size_t i = 0; i < compounds.size(); ++i) {
    const int r = static_cast<int>(i) + 2;
    cmpd.SetCell(r, 1, CellValue::Text(compounds[i]));
    const double values[7] = {18.015, 0.9982, 7.990737, 1687.537, 230.17, 0.05, 200.05};
    for (int c = 0; c < 7; ++c) cmpd.SetCell(r, c + 2, CellValue::Number(values[c]));
  }
  Worksheet& unifac = book.AddAfter(1);
  book.SetName(2, "UNIFAC");
  unifac.SetCell(1, 1, CellValue::Text("Subgroup"));
  unifac.SetCell(2, 1, CellValue::Text("Name"));
  for (int k = 1; k <= 17; ++k) unifac.SetCell(1, k + 1, CellValue::Number(k));
  for (size_t i = 0; i < withUnifac.size(); ++i) {
    unifac.SetCell(static_cast<int>(i) + 3, 1, CellValue::Text(withUnifac[i]));
    unifac.SetCell(static_cast<int>(i) + 3, 18, CellValue::Number(1));  // one H2O group
  }
  book.AddAfter(2);
  book.SetName(3, "NRTL");
  book.ByPosition(3).SetCell(1, 1, CellValue::Text("A"));
  const std::string path = folder.File(name);
  book.SaveAs(path);
  return path;
}

TEST_F(MainWindowFixture, CompoundWithoutUnifacDefinitionOpensNoWindow) {
  const std::string path = WriteDatabase(scratch, "no-unifac.xls", {"Water", "Heavy"}, {"Water"});
  settings.values["Morvath/Startup/Cmpdata"] = path;
  Start(MORVATH_BIN_DIR);
  ASSERT_TRUE(messages.shown.empty());
  Click("Command1");
  Click("Command1");
  Combo(1)->setCurrentIndex(1);
  QTest::mouseClick(CalculationOption(0), Qt::LeftButton);
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"UNIFAC definition for Heavy not found"});
  EXPECT_EQ(window->Calculator(), nullptr);
}

TEST_F(MainWindowFixture, ReconnectingKeepsTheNamesThatRemain) {
  const std::string first = WriteDatabase(scratch, "first.xls", {"Water", "Ethanol", "Acetone"}, {});
  const std::string second = WriteDatabase(scratch, "second.xls", {"Acetone", "Water"}, {});
  settings.values["Morvath/Startup/Cmpdata"] = first;
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  Click("Command1");
  Combo(0)->setCurrentIndex(2);  // Acetone
  Combo(1)->setCurrentIndex(1);  // Ethanol, gone from the second file
  openDialog.answers.push_back(second);
  window->findChild<QAction*>("mnuConnect")->trigger();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(Combo(0)->currentText().toStdString(), "Acetone");
  EXPECT_EQ(Combo(1)->currentText().toStdString(), "Acetone");  // the first compound of the new sheet
  EXPECT_EQ(settings.values["Morvath/Startup/Cmpdata"], second);
}

TEST_F(MainWindowFixture, NextChecksComeInTheirOrder) {
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  Click("Command3");
  EXPECT_EQ(messages.shown.back(), "Choose a Calculation");
  Click("Command1");
  QTest::mouseClick(CalculationOption(2), Qt::LeftButton);
  Click("Command1");
  Click("Command3");
  EXPECT_EQ(messages.shown.back(), "Requires a Binary System to be Defined");
  EXPECT_FALSE(CalculationOption(2)->isChecked());
  EXPECT_FALSE(window->State().CalcType);
}

bool WaitFor(const std::function<bool()>& condition) {
  for (int i = 0; i < 100 && !condition(); ++i) QTest::qWait(20);
  return condition();
}

TEST_F(MainWindowFixture, AnEditedDatabaseIsReloadedWhenADropDownOpens) {
  const std::string path = WriteDatabase(scratch, "edited.xls", {"Water", "Ethanol"}, {});
  settings.values["Morvath/Startup/Cmpdata"] = path;
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  ASSERT_EQ(Combo(0)->count(), 2);
  EXPECT_EQ(window->DbChanged(), 0);

  // An editor saving by replacing the file.
  WriteDatabase(scratch, "edited-new.xls", {"Water", "Ethanol", "Acetone"}, {});
  ASSERT_EQ(std::rename(scratch.File("edited-new.xls").c_str(), path.c_str()), 0);
  ASSERT_TRUE(WaitFor([&] { return window->DbChanged() == 1; }));
  Combo(0)->showPopup();
  Combo(0)->hidePopup();
  EXPECT_EQ(window->DbChanged(), 0);
  EXPECT_EQ(Combo(0)->count(), 3);

  // A reload that fails keeps the lists and says why.
  std::FILE* f = std::fopen(path.c_str(), "w");
  std::fputs("not a workbook", f);
  std::fclose(f);
  ASSERT_TRUE(WaitFor([&] { return window->DbChanged() == 1; }));
  Combo(0)->showPopup();
  Combo(0)->hidePopup();
  EXPECT_EQ(Combo(0)->count(), 3);
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown.back().rfind("Could not reload the compound database " + path, 0), 0u);
}

// The completer's offers for a typed text, in their order.
QStringList Offers(QComboBox* combo, const QString& typed) {
  combo->setFocus();
  combo->lineEdit()->selectAll();
  QTest::keyClicks(combo->lineEdit(), typed);
  QStringList offers;
  QAbstractItemModel* model = combo->completer()->completionModel();
  for (int r = 0; r < model->rowCount(); ++r) offers << model->index(r, 0).data().toString();
  return offers;
}

// Enter in the picker's line, with the completer's list still open or not.
void PressEnter(QComboBox* combo) {
  QWidget* popup = combo->completer()->popup();
  QTest::keyClick(popup->isVisible() ? popup : static_cast<QWidget*>(combo->lineEdit()), Qt::Key_Return);
}

TEST_F(MainWindowFixture, TypingInAPickerOffersTheNamesHoldingTheText) {
  Start(MORVATH_BIN_DIR);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Click("Command1");
  QComboBox* combo = Combo(0);
  EXPECT_EQ(combo->count(), 896);
  // Alt+Down opens the drop-down with every compound.
  combo->setFocus();
  QTest::keyClick(combo->lineEdit(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_TRUE(combo->view()->isVisible());
  EXPECT_EQ(combo->view()->model()->rowCount(), 896);
  combo->hidePopup();

  const QStringList offers = Offers(combo, "Octan");
  EXPECT_TRUE(combo->completer()->popup()->isVisible());
  EXPECT_EQ(offers.size(), 24);
  for (const QString& name : offers) EXPECT_TRUE(name.contains("octan", Qt::CaseInsensitive)) << name.toStdString();
  const int octanol = offers.indexOf("1-Octanol");
  ASSERT_GE(octanol, 0);
  EXPECT_GT(offers.indexOf("2-Octanone"), octanol);  // in sheet order

  // Down the list to 1-Octanol and Enter: it is chosen, with its note as tooltip.
  for (int i = 0; i <= octanol; ++i) QTest::keyClick(combo->completer()->popup(), Qt::Key_Down);
  PressEnter(combo);
  EXPECT_FALSE(combo->completer()->popup()->isVisible());
  EXPECT_EQ(combo->currentText().toStdString(), "1-Octanol");
  EXPECT_EQ(combo->itemText(combo->currentIndex()).toStdString(), "1-Octanol");
  const QString note = QString::fromUtf8("Antoine range starts at 95.65 \u00B0C");
  EXPECT_EQ(combo->itemData(combo->currentIndex(), Qt::ToolTipRole).toString(), note);
  EXPECT_EQ(combo->toolTip(), note);
  EXPECT_EQ(combo->itemData(combo->findText("Water"), Qt::ToolTipRole), QVariant());  // no note

  // A name typed in another letter case settles on the name; a text that is no name
  // stays as typed and "Next >>" refuses it by name.
  Offers(combo, "water");
  PressEnter(combo);
  EXPECT_EQ(combo->currentText().toStdString(), "Water");
  Offers(combo, "Octan");
  PressEnter(combo);
  EXPECT_EQ(combo->currentText().toStdString(), "Octan");
  EXPECT_EQ(combo->count(), 896);  // nothing added
  EXPECT_EQ(combo->toolTip(), QString());
  QTest::mouseClick(CalculationOption(0), Qt::LeftButton);
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"No compound named \"Octan\" in the database"});
  EXPECT_EQ(window->Calculator(), nullptr);
}

// A name picked from the offers (Enter or the mouse) stays picked when the focus moves
// on; a text that names no compound is refused by name.
TEST_F(MainWindowFixture, APickedNameStaysPickedWhenTheFocusMovesOn) {
  Start(MORVATH_BIN_DIR);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
  Click("Command1");
  Click("Command1");
  QComboBox* combo = Combo(0);
  QAbstractItemView* popup = combo->completer()->popup();
  for (bool byMouse : {false, true}) {
    SCOPED_TRACE(byMouse ? "mouse" : "Enter");
    combo->setCurrentText("Water");
    const int ethanol = Offers(combo, "eth").indexOf("Ethanol");
    ASSERT_GE(ethanol, 0);
    ASSERT_TRUE(popup->isVisible());
    const QModelIndex item = popup->model()->index(ethanol, 0);
    if (byMouse) {
      popup->scrollTo(item);
      QTest::mouseClick(popup->viewport(), Qt::LeftButton, {}, popup->visualRect(item).center());
    } else {
      popup->setCurrentIndex(item);
      PressEnter(combo);
    }
    EXPECT_EQ(combo->currentText().toStdString(), "Ethanol");
    QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
    EXPECT_FALSE(combo->hasFocus());
    EXPECT_EQ(combo->currentText().toStdString(), "Ethanol");
  }
  Offers(combo, "eth");
  QTest::keyClick(combo->lineEdit(), Qt::Key_Escape);
  QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
  EXPECT_EQ(combo->currentText().toStdString(), "eth");
  QTest::mouseClick(CalculationOption(0), Qt::LeftButton);
  Click("Command3");
  EXPECT_EQ(messages.shown, std::vector<std::string>{"No compound named \"eth\" in the database"});
  EXPECT_EQ(window->Calculator(), nullptr);
}

// A long name picked widens its drop-down, and the window with it, to show it whole.
TEST_F(MainWindowFixture, ALongNamePickedShowsWhole) {
  Start(MORVATH_BIN_DIR);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Click("Command1");
  const int before = window->width();
  QComboBox* combo = Combo(0);
  combo->setCurrentText("1,2-Propylene glycol monomethyl ether acetate");
  QApplication::processEvents();
  EXPECT_GT(window->width(), before);
  QLineEdit* line = combo->lineEdit();
  EXPECT_GE(line->width(), line->fontMetrics().horizontalAdvance(line->text()));
  EXPECT_LE(window->frameGeometry().width(), window->screen()->availableGeometry().width());
}

// Names that differ only in letter case: the typed text takes the name it equals
// exactly, or stays as typed when it equals none and several ignoring case.
TEST_F(MainWindowFixture, ATypedNameMatchesExactlyBeforeIgnoringCase) {
  const std::string path = WriteDatabase(scratch, "cases.xls", {"ethanol", "Ethanol", "Water"}, {});
  settings.values["Morvath/Startup/Cmpdata"] = path;
  Start(MORVATH_BIN_DIR);
  window->show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  Click("Command1");
  QComboBox* combo = Combo(0);
  const struct {
    const char* typed;
    const char* shown;
    int index;
  } cases[] = {{"Ethanol", "Ethanol", 1}, {"ethanol", "ethanol", 0}, {"ETHANOL", "ETHANOL", 0}, {"WATER", "Water", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.typed);
    combo->setCurrentIndex(0);
    Offers(combo, c.typed);
    PressEnter(combo);
    EXPECT_EQ(combo->currentText().toStdString(), c.shown);
    EXPECT_EQ(combo->currentIndex(), c.index);
  }
}

TEST_F(MainWindowFixture, EditingAMissingDatabaseSaysSo) {
  const std::string path = WriteDatabase(scratch, "vanishing.xls", {"Water"}, {});
  settings.values["Morvath/Startup/Cmpdata"] = path;
  Start(MORVATH_BIN_DIR);
  std::remove(path.c_str());
  Click("Command4");
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0], "The compound database " + path + " cannot be found");
}

// Where the desktop names no program for .xls files, "Edit Cmpnd Database" says so and
// names the file rather than hand it to an opener that fails unseen.
TEST_F(MainWindowFixture, EditingWithoutAProgramForTheDatabaseSaysSo) {
  morvath::testing::TempFolder folder;
  const auto script = [&](const char* name, const std::string& body) {
    const std::string file = folder.File(name);
    std::FILE* out = std::fopen(file.c_str(), "w");
    std::fputs(("#!/bin/sh\n" + body + "\n").c_str(), out);
    std::fclose(out);
    std::filesystem::permissions(file, std::filesystem::perms::owner_all);
  };
  script("xdg-mime", "exit 0");  // no default program for the type
  script("xdg-open", "touch '" + folder.File("opened") + "'");
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QByteArray::fromStdString(folder.Path().string()) + ":/usr/bin:/bin");
  openInDesktop = OpenInDesktopProgram;
  Start(MORVATH_BIN_DIR);
  Click("Command4");
  qputenv("PATH", path);
  EXPECT_EQ(messages.shown, std::vector<std::string>{"No program could open the compound database " + kBundled});
  EXPECT_FALSE(std::filesystem::exists(folder.File("opened")));
}

// The typical request: two compounds, UNIFAC, vapour pressure, captured, saved.
TEST_F(MainWindowFixture, VapourPressureCapturedAndSaved) {
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  Click("Command1");
  Combo(0)->setCurrentText("Ethanol");
  Combo(1)->setCurrentText("Water");
  QTest::mouseClick(CalculationOption(0), Qt::LeftButton);
  Click("Command3");
  ASSERT_TRUE(messages.shown.empty());
  QWidget* calculator = window->Calculator();
  ASSERT_NE(calculator, nullptr);
  EXPECT_FALSE(window->isVisible());
  EXPECT_EQ(calculator->windowTitle().toStdString(), "Vapor Pressure Calculator (UNIFAC)");

  QTest::mouseClick(calculator->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  ASSERT_TRUE(messages.shown.empty());
  const Workbook* book = window->Results().ResultsBook();
  ASSERT_NE(book, nullptr);
  ASSERT_EQ(book->Count(), 1);
  EXPECT_EQ(book->ByPosition(1).Name(), "1");
  EXPECT_EQ(book->ByPosition(1).Cell(1, 1), CellValue::Text("Vapor Pressure Calculator (UNIFAC)"));
  EXPECT_EQ(book->ByPosition(1).Cell(2, 1), CellValue::Text("Temperature = 25. C"));
  EXPECT_TRUE(window->Results().HasUnsavedCaptures());

  const std::string saved = scratch.File("typical-request");
  saveDialog.answers.push_back(saved);
  window->findChild<QAction*>("mnuSaveAs")->trigger();
  EXPECT_FALSE(window->Results().HasUnsavedCaptures());
  const Workbook back = Workbook::Attach(saved + ".xls");
  ASSERT_EQ(back.Count(), 1);
  EXPECT_EQ(back.ByPosition(1).Cell(1, 1), CellValue::Text("Vapor Pressure Calculator (UNIFAC)"));
  EXPECT_EQ(back.ByPosition(1).Cell(3, 1).text().rfind("Total Pressure ", 0), 0u);
  EXPECT_EQ(back.ByPosition(1).Cell(4, 1), CellValue::Text("OK"));
  EXPECT_EQ(back.ByPosition(1).Cell(5, 2), CellValue::Text("Liq Vol"));  // the grid's heading row

  calculator->close();
  QCoreApplication::processEvents();
  EXPECT_EQ(window->Calculator(), nullptr);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(Combo(0)->currentText().toStdString(), "Ethanol");  // the choices as the user left them
}

TEST_F(MainWindowFixture, PreciseBubblePointsIsRememberedAndReachesTheCalculators) {
  const std::string key = MemorySettings::Key("Morvath", "Options", "PreciseBubblePoints");
  Start(MORVATH_BIN_DIR);
  auto* precise = window->findChild<QAction*>("mnuPrecise");
  ASSERT_NE(precise, nullptr);
  EXPECT_TRUE(precise->isCheckable());
  EXPECT_FALSE(precise->isChecked());
  Click("Command1");
  QTest::mouseClick(CalculationOption(1), Qt::LeftButton);  // Boiling Point
  Click("Command3");
  ASSERT_NE(window->Calculator(), nullptr);
  EXPECT_EQ(window->Calculator()->windowTitle().toStdString(), "Boiling Point Calculator (UNIFAC)");
  window->Calculator()->close();
  QCoreApplication::processEvents();

  precise->trigger();
  EXPECT_EQ(settings.values[key], "1");
  Click("Command3");
  ASSERT_NE(window->Calculator(), nullptr);
  EXPECT_EQ(window->Calculator()->windowTitle().toStdString(), "Boiling Point Calculator (UNIFAC, precise)");
  window->Calculator()->close();
  QCoreApplication::processEvents();

  // A new start reads it back.
  window.reset();
  Start(MORVATH_BIN_DIR);
  EXPECT_TRUE(window->findChild<QAction*>("mnuPrecise")->isChecked());
}

TEST_F(MainWindowFixture, MessagesSitOverTheCalculatorAndCtrlSSavesFromIt) {
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  QTest::mouseClick(CalculationOption(0), Qt::LeftButton);
  Click("Command3");
  QWidget* calculator = window->Calculator();
  ASSERT_NE(calculator, nullptr);
  calculator->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(calculator));
  calculator->findChild<QLineEdit*>("Text1_0")->setText("0");
  QTest::mouseClick(calculator->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  EXPECT_EQ(shownOver, std::vector<std::string>{"frmVapPress: Total Volume must be Non Zero"});

  calculator->findChild<QLineEdit*>("Text1_0")->setText("1");
  QTest::mouseClick(calculator->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  ASSERT_TRUE(window->Results().HasUnsavedCaptures());
  const std::string saved = scratch.File("saved-by-keys");
  saveDialog.answers.push_back(saved);
  QTest::keyClick(calculator, Qt::Key_S, Qt::ControlModifier);
  EXPECT_EQ(saveDialog.asked.size(), 1u);
  EXPECT_FALSE(window->Results().HasUnsavedCaptures());
  EXPECT_EQ(Workbook::Attach(saved + ".xls").Count(), 1);
}

TEST_F(MainWindowFixture, ExitKeepsCapturesThatWereNeverSaved) {
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  QTest::mouseClick(CalculationOption(1), Qt::LeftButton);  // Boiling Point
  Click("Command3");
  ASSERT_NE(window->Calculator(), nullptr);
  QTest::mouseClick(window->Calculator()->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  ASSERT_TRUE(window->Results().HasUnsavedCaptures());

  window->findChild<QAction*>("mnuExit")->trigger();  // the save dialog is cancelled
  EXPECT_EQ(saveDialog.asked, std::vector<std::string>{"*.xls"});
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string prefix = "Results that were not saved are kept in ";
  ASSERT_EQ(messages.shown[0].rfind(prefix, 0), 0u);
  const Workbook kept = Workbook::Attach(messages.shown[0].substr(prefix.size()));
  EXPECT_EQ(kept.ByPosition(1).Cell(1, 1), CellValue::Text("Boiling Point Calculator (UNIFAC)"));
}

// Cancel at exit after an earlier save: the saved file is not written again (the user
// may have changed it meanwhile); the later captures go to the recovery copy.
TEST_F(MainWindowFixture, CancelAtExitAfterASaveLeavesTheFileAndKeepsTheCaptures) {
  morvath::testing::TempFolder folder;
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  QTest::mouseClick(CalculationOption(1), Qt::LeftButton);  // Boiling Point
  Click("Command3");
  ASSERT_NE(window->Calculator(), nullptr);
  QPushButton* calculate = window->Calculator()->findChild<QPushButton*>("Command3");
  QTest::mouseClick(calculate, Qt::LeftButton);
  saveDialog.answers = {folder.File("run.xls")};
  window->findChild<QAction*>("mnuSaveAs")->trigger();
  ASSERT_TRUE(std::filesystem::exists(folder.File("run.xls")));
  std::filesystem::resize_file(folder.File("run.xls"), 5);  // the user's own change
  QTest::mouseClick(calculate, Qt::LeftButton);
  ASSERT_TRUE(window->Results().HasUnsavedCaptures());

  window->findChild<QAction*>("mnuExit")->trigger();  // the save dialog is cancelled
  EXPECT_EQ(saveDialog.asked.back(), folder.File("run.xls"));
  EXPECT_EQ(std::filesystem::file_size(folder.File("run.xls")), 5u);
  ASSERT_EQ(messages.shown.size(), 1u);
  const std::string prefix = "Results that were not saved are kept in ";
  ASSERT_EQ(messages.shown[0].rfind(prefix, 0), 0u) << messages.shown[0];
  EXPECT_EQ(Workbook::Attach(messages.shown[0].substr(prefix.size())).Count(), 2);
}

// Exit asks to save only captures made since the last save.
TEST_F(MainWindowFixture, ExitRightAfterASaveAsksNothing) {
  morvath::testing::TempFolder folder;
  recoveryFolder = folder.File("recovery");
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  QTest::mouseClick(CalculationOption(1), Qt::LeftButton);  // Boiling Point
  Click("Command3");
  ASSERT_NE(window->Calculator(), nullptr);
  QTest::mouseClick(window->Calculator()->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  saveDialog.answers = {folder.File("run.xls")};
  window->findChild<QAction*>("mnuSaveAs")->trigger();
  ASSERT_FALSE(window->Results().HasUnsavedCaptures());

  window->findChild<QAction*>("mnuExit")->trigger();
  EXPECT_EQ(saveDialog.asked.size(), 1u);  // the Save As only
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(std::filesystem::exists(recoveryFolder));
}

// The session ends the program (SIGTERM): captures never saved go to the recovery copy
// without a dialog, and every window closes.
TEST_F(MainWindowFixture, SigtermKeepsCapturesThatWereNeverSaved) {
  morvath::testing::TempFolder folder;
  recoveryFolder = folder.File("recovery");
  Start(MORVATH_BIN_DIR);
  SessionEnd sessionEnd([this] { window->KeepForSessionEnd(); }, [this] { window->EndBySession(); });
  window->show();
  Click("Command1");
  QTest::mouseClick(CalculationOption(1), Qt::LeftButton);  // Boiling Point
  Click("Command3");
  ASSERT_NE(window->Calculator(), nullptr);
  QTest::mouseClick(window->Calculator()->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  ASSERT_TRUE(window->Results().HasUnsavedCaptures());

  std::raise(SIGTERM);
  EXPECT_TRUE(QTest::qWaitFor([&] { return window->Calculator() == nullptr; }));
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(saveDialog.asked.empty());
  EXPECT_TRUE(messages.shown.empty());
  ASSERT_TRUE(std::filesystem::is_directory(recoveryFolder));
  std::vector<std::filesystem::path> kept;
  for (const auto& entry : std::filesystem::directory_iterator(recoveryFolder)) kept.push_back(entry.path());
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(Workbook::Attach(kept[0].string()).ByPosition(1).Cell(1, 1),
            CellValue::Text("Boiling Point Calculator (UNIFAC)"));
}

// The results window starts minimised: Window > Morvath Results (Ctrl+R, also from a
// calculator, while the main window is hidden) brings it up.
TEST_F(MainWindowFixture, TheWindowMenuRaisesTheResultsWindow) {
  Start(MORVATH_BIN_DIR);
  window->show();
  Click("Command1");
  QTest::mouseClick(CalculationOption(1), Qt::LeftButton);  // Boiling Point
  Click("Command3");
  QWidget* calculator = window->Calculator();
  ASSERT_NE(calculator, nullptr);
  QTest::mouseClick(calculator->findChild<QPushButton*>("Command3"), Qt::LeftButton);
  ResultsWindow& results = window->ResultsView();
  ASSERT_TRUE(results.isMinimized());
  calculator->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(calculator));
  QTest::keyClick(calculator, Qt::Key_R, Qt::ControlModifier);
  EXPECT_TRUE(results.isVisible());
  EXPECT_FALSE(results.isMinimized());

  results.showMinimized();
  calculator->close();
  QCoreApplication::processEvents();
  QAction* menuItem = window->findChild<QAction*>("mnuResults");
  ASSERT_NE(menuItem, nullptr);
  EXPECT_EQ(menuItem->text().toStdString(), "Morvath Results");
  menuItem->trigger();
  EXPECT_FALSE(results.isMinimized());
}

// A file dialog opens in the folder of the file last chosen in any of them.
TEST(FileDialogs, OpenInTheLastFolderUsed) {
  morvath::testing::TempFolder first, second;
  const std::string chosen = second.File("other.xls");
  std::ofstream(chosen) << "x";
  QString shownFolder;
  // Turns the dialog down once it is up, noting the folder it shows. (Accepting a file
  // through the widgets depends on the dialog having listed its folder, which a loaded
  // machine may not have done; what an accepted dialog remembers is RememberFileFolder.)
  const auto answer = [&] {
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
      for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* dialog = qobject_cast<QFileDialog*>(w);
        if (dialog == nullptr || !dialog->isVisible()) continue;
        poll->stop();
        poll->deleteLater();
        shownFolder = QDir(dialog->directory()).absolutePath();
        dialog->reject();
        return;
      }
    });
    poll->start(10);
  };
  QtOpenDialog open;
  answer();
  EXPECT_EQ(open.AskOpenFileName(first.File("cmpds.xls")), std::nullopt);
  EXPECT_EQ(shownFolder.toStdString(), first.Path().string());  // the database's folder at first
  RememberFileFolder(QString::fromStdString(chosen));
  QtSaveDialog save;
  answer();
  EXPECT_EQ(save.AskSaveFileName("*.xls"), std::nullopt);
  EXPECT_EQ(shownFolder.toStdString(), second.Path().string());
  answer();
  EXPECT_EQ(open.AskOpenFileName(first.File("cmpds.xls")), std::nullopt);
  EXPECT_EQ(shownFolder.toStdString(), second.Path().string());
}

// The About box has no close button: Esc closes it, as Enter ("OK") does.
TEST(AboutBox, EscAndEnterCloseIt) {
  for (Qt::Key key : {Qt::Key_Escape, Qt::Key_Return}) {
    AboutDialog about;
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QTest::keyClick(&about, key);
    EXPECT_FALSE(about.isVisible()) << key;
  }
}

}  // namespace
}  // namespace morvath
