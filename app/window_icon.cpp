// Draws the window icon, a lit cube in a wire frame, with QPainter at 16, 32, 48 and 64 pixels.
#include "app/window_icon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace kivo {
namespace {

QPixmap DrawIcon(int size) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::black);
  QPainter p(&pixmap);
  p.setRenderHint(QPainter::Antialiasing);
  // The corners below lie on a 32-unit grid: at size 16 the factor is 0.5 and (21, 27) falls on
  // (10.5, 13.5).
  p.scale(size / 32.0, size / 32.0);
  const QPointF front[4] = {{5, 11}, {21, 11}, {21, 27}, {5, 27}};
  const QPointF top[4] = {{5, 11}, {11, 5}, {27, 5}, {21, 11}};
  const QPointF side[4] = {{21, 11}, {27, 5}, {27, 21}, {21, 27}};
  p.setPen(QPen(QColor(230, 230, 230), 1.2));
  p.setBrush(QColor(40, 90, 220));
  p.drawPolygon(front, 4);
  p.setBrush(QColor(120, 170, 255));
  p.drawPolygon(top, 4);
  p.setBrush(QColor(20, 50, 140));
  p.drawPolygon(side, 4);
  return pixmap;
}

}  // namespace

QIcon KivoIcon() {
  QIcon icon;
  for (int size : {16, 32, 48, 64}) icon.addPixmap(DrawIcon(size));
  return icon;
}

}  // namespace kivo
