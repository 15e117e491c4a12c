#include "desktop/about_dialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "desktop/app_icon.h"

namespace morvath {

namespace {
QSize Twips(int w, int h) { return QSize(w / 15, h / 15); }
}  // namespace

AboutDialog::AboutDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle("Morvath");
  // No control box: the dialog closes through "OK" (or Esc) only.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  setMinimumSize(Twips(5400, 2400));

  auto* picture = new QLabel(this);
  picture->setPixmap(MorvathIconPixmap(48));
  picture->setAlignment(Qt::AlignLeft | Qt::AlignTop);

  auto* title = new QLabel("Morvath", this);
  QFont bold = title->font();
  bold.setBold(true);
  bold.setPointSize(12);
  title->setFont(bold);

  auto* version = new QLabel("Morvath Version " MORVATH_VERSION_TEXT, this);

  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("Command1");
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);

  auto* grid = new QGridLayout(this);
  grid->setContentsMargins(16, 16, 16, 16);
  grid->setHorizontalSpacing(16);
  grid->addWidget(picture, 0, 0, 3, 1);
  grid->addWidget(title, 0, 1);
  grid->addWidget(version, 1, 1);
  grid->setRowStretch(2, 1);
  grid->addWidget(ok, 3, 1, Qt::AlignRight);
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

}  // namespace morvath
