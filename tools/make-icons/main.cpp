// Writes the program's icon as PNG files for the desktop's icon theme: for each size,
// <folder>/<size>x<size>/apps/morvath.png. Needs a Qt platform; offscreen will do.
#include <QDir>
#include <QGuiApplication>
#include <QPixmap>
#include <QString>

#include <cstdio>

#include "desktop/app_icon.h"

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  if (argc < 3) {
    std::fprintf(stderr, "usage: %s FOLDER SIZE...\n", argv[0]);
    return 2;
  }
  const QString folder = QString::fromLocal8Bit(argv[1]);
  for (int a = 2; a < argc; ++a) {
    bool isNumber = false;
    const int size = QString::fromLocal8Bit(argv[a]).toInt(&isNumber);
    if (!isNumber || size < 1 || size > 4096) {
      std::fprintf(stderr, "make-icons: not an icon size: %s\n", argv[a]);
      return 2;
    }
    const QString dir = QString("%1/%2x%2/apps").arg(folder).arg(size);
    const QString file = dir + "/morvath.png";
    if (!QDir().mkpath(dir) || !morvath::MorvathIconPixmap(size).save(file, "PNG")) {
      std::fprintf(stderr, "make-icons: cannot write %s\n", qPrintable(file));
      return 1;
    }
  }
  return 0;
}
