#include "desktop/app_style.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace morvath {

namespace {

// The family Qt reports when no desktop theme named one.
constexpr const char* kUnsetFamily = "Sans Serif";

}  // namespace

void ApplyMorvathStyle(QApplication& app) {
  QFont font = QApplication::font();
  if (font.family() != kUnsetFamily) return;
  font.setFamilies({"Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "Helvetica", kUnsetFamily});
  app.setFont(font);
}

}  // namespace morvath
