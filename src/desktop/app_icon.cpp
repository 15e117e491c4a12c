#include "desktop/app_icon.h"

#include <QPainter>
#include <QPainterPath>

namespace morvath {

QPixmap MorvathIconPixmap(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(size / 64.0, size / 64.0);

  // Flask body with liquid.
  QPainterPath flask;
  flask.moveTo(26, 18);
  flask.lineTo(26, 30);
  flask.lineTo(12, 54);
  flask.quadTo(10, 60, 17, 60);
  flask.lineTo(47, 60);
  flask.quadTo(54, 60, 52, 54);
  flask.lineTo(38, 30);
  flask.lineTo(38, 18);
  flask.closeSubpath();

  QPainterPath liquid;
  liquid.moveTo(18, 44);
  liquid.lineTo(46, 44);
  liquid.lineTo(52, 54);
  liquid.quadTo(54, 60, 47, 60);
  liquid.lineTo(17, 60);
  liquid.quadTo(10, 60, 12, 54);
  liquid.closeSubpath();

  p.setPen(Qt::NoPen);
  p.setBrush(QColor(225, 240, 250));
  p.drawPath(flask);
  p.setBrush(QColor(30, 110, 200));
  p.drawPath(liquid.intersected(flask));
  p.setPen(QPen(QColor(40, 50, 70), 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(flask);
  p.drawLine(QPointF(23, 18), QPointF(41, 18));

  // Bubbles and vapour.
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 200));
  p.drawEllipse(QPointF(26, 52), 2.2, 2.2);
  p.drawEllipse(QPointF(35, 49), 1.8, 1.8);
  p.drawEllipse(QPointF(40, 55), 1.5, 1.5);
  p.setPen(QPen(QColor(230, 110, 40), 2.5, Qt::SolidLine, Qt::RoundCap));
  QPainterPath vapour;
  vapour.moveTo(32, 15);
  vapour.cubicTo(26, 11, 38, 8, 32, 3);
  p.drawPath(vapour);
  QPainterPath vapour2;
  vapour2.moveTo(42, 14);
  vapour2.cubicTo(38, 11, 46, 9, 43, 5);
  p.drawPath(vapour2);
  return pixmap;
}

QIcon MorvathIcon() {
  QIcon icon;
  for (int size : {16, 24, 32, 48, 64, 128, 256}) icon.addPixmap(MorvathIconPixmap(size));
  return icon;
}

}  // namespace morvath
