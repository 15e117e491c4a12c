#include "desktop/window_places.h"

#include <gtest/gtest.h>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "support/temp_folder.h"

namespace morvath {
namespace {

TEST(WindowPlaces, EachWindowOpensWhereAndAsLargeAsItWasLeft) {
  morvath::testing::TempFolder folder;
  WindowPlaces places(QString::fromStdString(folder.File("places.ini")));
  QRect left;
  {
    QWidget window;
    window.setObjectName("frmVapPress");
    window.show();
    window.setGeometry(130, 140, 520, 330);
    left = window.geometry();
    window.hide();
  }
  QWidget again;
  again.setObjectName("frmVapPress");
  QWidget other;
  other.setObjectName("frmBoilPnt");
  other.resize(200, 100);
  again.show();
  other.show();
  EXPECT_EQ(again.geometry().size(), left.size());
  EXPECT_EQ(again.geometry().topLeft(), left.topLeft());
  EXPECT_EQ(other.size(), QSize(200, 100));
}

// A window larger than the screen it opens on is made to fit it, title bar and borders
// included, and not below its least size; one placed partly off the screen comes onto it.
TEST(WindowPlaces, AWindowOpensWhollyOnItsScreen) {
  morvath::testing::TempFolder folder;
  WindowPlaces places(QString::fromStdString(folder.File("places.ini")));
  QWidget window;
  window.setObjectName("frmBinVLE");
  window.setMinimumSize(300, 200);
  const QRect room = window.screen()->availableGeometry();
  window.resize(room.size() * 2);
  window.move(room.right() - 100, room.bottom() - 100);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  EXPECT_TRUE(room.contains(window.frameGeometry()))
      << window.frameGeometry().x() << "," << window.frameGeometry().y() << " " << window.frameGeometry().width() << "x"
      << window.frameGeometry().height();
  EXPECT_GE(window.width(), 300);
  EXPECT_GT(window.width(), room.width() / 2);

  // One without a place of its own that nearly fills the room is centred in it, rather
  // than cascaded past its edge.
  QWidget large;
  large.setObjectName("frmDistGraph");
  large.resize(room.size() * 2);
  large.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&large));
  EXPECT_TRUE(room.contains(large.frameGeometry()));
}

// Hidden and shown again (the main window while a calculator is open), a window comes
// back where it was, wherever the window manager would put it anew.
TEST(WindowPlaces, AWindowShownAgainComesBackWhereItWas) {
  morvath::testing::TempFolder folder;
  WindowPlaces places(QString::fromStdString(folder.File("places.ini")));
  QWidget window;
  window.setObjectName("frmMain");
  window.show();
  window.setGeometry(120, 90, 400, 240);
  const QRect left = window.geometry();
  window.hide();
  window.setGeometry(200, 200, 400, 240);  // as a new window's place
  window.show();
  EXPECT_EQ(window.geometry(), left);
}

}  // namespace
}  // namespace morvath
