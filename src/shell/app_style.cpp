#include "shell/app_style.h"

#include <QApplication>
#include <QFont>
#include <QStringList>

namespace morvath {

void ApplyMorvathStyle(QApplication& app) {
  // The windows keep the control sizes of their design; a font of Arial's width fits
  // every caption into them. The first family the system has is taken.
  QFont font = QApplication::font();
  font.setFamilies({"Liberation Sans", "Arimo", "Arial", "Nimbus Sans", "Helvetica", "DejaVu Sans Condensed"});
  font.setPixelSize(11);
  QApplication::setFont(font);
  app.setStyleSheet("QPushButton { padding: 1px 2px; }");
}

}  // namespace morvath
