#include "desktop/window_places.h"

#include <gtest/gtest.h>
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

}  // namespace
}  // namespace morvath
