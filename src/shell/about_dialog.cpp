#include "shell/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "shell/app_icon.h"

namespace morvath {

namespace {
QRect Twips(int x, int y, int w, int h) { return QRect(x / 15, y / 15, w / 15, h / 15); }
}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Morvath");
  // No control box: the dialog closes through "OK" only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setFixedSize(Twips(0, 0, 5400, 2400).size());

  auto* picture = new QLabel(this);
  picture->setPixmap(MorvathIconPixmap(48));
  picture->setGeometry(Twips(240, 240, 720, 720));

  auto* title = new QLabel("Morvath", this);
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(12);
  title->setFont(bold);
  title->setGeometry(Twips(1200, 240, 3960, 420));

  auto* version = new QLabel("Morvath Version " MORVATH_VERSION_TEXT, this);
  version->setGeometry(Twips(1200, 780, 3960, 300));

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  ok->setGeometry(Twips(3960, 1680, 1200, 420));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace morvath
