#include "main_window.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

#include "shell_test_support.h"

namespace morvath {
namespace {

using morvath::testing::MemorySettings;
using morvath::testing::RecordingMessages;
using morvath::testing::ScriptedOpenDialog;
using morvath::testing::ScriptedSaveDialog;

const std::string kBundled = std::string(MORVATH_BIN_DIR) + "/cmpds.xls";

struct MainWindowFixture : ::testing::Test {
  MemorySettings settings;
  RecordingMessages messages;
  ScriptedOpenDialog openDialog;
  ScriptedSaveDialog saveDialog;
  std::unique_ptr<MainWindow> window;

  void Start(const std::string& programFolder) {
    ShellPorts ports{settings, messages, openDialog, saveDialog, [](const std::string&) { return true; },
                     ::testing::TempDir()};
    window = std::make_unique<MainWindow>(ports, programFolder);
    window->StartUp();
  }
  QPushButton* Button(const char* name) { return window->findChild<QPushButton*>(name); }
  QComboBox* Combo(int k) { return window->findChild<QComboBox*>(QString("Combo1_%1").arg(k)); }
  QRadioButton* Option2(int k) { return window->findChild<QRadioButton*>(QString("Option2_%1").arg(k)); }
  void Click(const char* name) { QTest::mouseClick(Button(name), Qt::LeftButton); }
};

TEST_F(MainWindowFixture, StartWithoutDatabaseAndCancelledDialog) {
  Start(::testing::TempDir() + "/no-such-folder");
  EXPECT_EQ(openDialog.asked.size(), 1u);  // the open dialog came up at once
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_TRUE(Button("Command1")->isEnabled());
  EXPECT_FALSE(Button("Command3")->isEnabled());
  // Adding a compound is what enables Command3, even though the drop-down has no names to offer.
  // The missing database is reported only when Command3 is then clicked.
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
  // The path in use is written back to the settings. Other tests fill this same entry before Start
  // to open a database of their own instead of the bundled one.
  EXPECT_EQ(settings.values["Morvath/Startup/Cmpdata"], kBundled);
}

// Runs the count to both of its limits. Six clicks reach the upper one, where Command1 goes dead;
// one click on Command2 gives 5 and hides the sixth drop-down, and five more give 0, where
// Command2 and Command3 are both disabled.
TEST_F(MainWindowFixture, CompoundCountButtons) {
  Start(MORVATH_BIN_DIR);
  for (int i = 0; i < 6; ++i) Click("Command1");
  EXPECT_FALSE(Button("Command1")->isEnabled());
  // The window itself is not shown in this test, so isVisible() would be false for every child.
  // isVisibleTo asks whether the drop-down would appear if the window did.
  EXPECT_TRUE(Combo(5)->isVisibleTo(window.get()));
  Click("Command2");
  EXPECT_TRUE(Button("Command1")->isEnabled());
  EXPECT_FALSE(Combo(5)->isVisibleTo(window.get()));
  for (int i = 0; i < 5; ++i) Click("Command2");
  EXPECT_FALSE(Button("Command2")->isEnabled());
  EXPECT_FALSE(Button("Command3")->isEnabled());
  EXPECT_EQ(window->State().NumCmpds, 0);
}

TEST_F(MainWindowFixture, BinaryOptionFollowsTheCompoundCount) {
  Start(MORVATH_BIN_DIR);
  Click("Command1");
  EXPECT_FALSE(Option2(2)->isEnabled());
  Click("Command1");
  ASSERT_TRUE(Option2(2)->isEnabled());
  QTest::mouseClick(Option2(2), Qt::LeftButton);
  EXPECT_EQ(window->State().CalcType, "BinVLE");
  Click("Command1");
  EXPECT_TRUE(Option2(2)->isChecked());
  EXPECT_FALSE(Option2(2)->isEnabled());
}

}  // namespace
}  // namespace morvath
