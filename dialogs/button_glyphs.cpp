// Paints the modification dialog's two 16 x 16 button glyphs, a green double tick and a red
// stop sign.
#include "dialogs/button_glyphs.h"

#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>

namespace kivo {
namespace {

QPixmap EmptyGlyph() {
  QPixmap pixmap(16, 16);
  // A new QPixmap holds undefined pixels until it is filled; the transparent fill also lets the
  // antialiased edges blend into whatever the button shows behind them.
  pixmap.fill(Qt::transparent);
  return pixmap;
}

}  // namespace

QIcon AllGlyph() {
  QPixmap pixmap = EmptyGlyph();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(QColor(0, 128, 0), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  // The first tick spans x 1 to 10 and the second x 6 to 15, so they overlap and both fit the
  // 16-pixel width.
  for (int shift : {0, 5}) {
    QPainterPath tick;
    tick.moveTo(1 + shift, 8);
    tick.lineTo(4 + shift, 12);
    tick.lineTo(10 + shift, 3);
    painter.drawPath(tick);
  }
  return QIcon(pixmap);
}

QIcon AbortGlyph() {
  QPixmap pixmap = EmptyGlyph();
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The disc is a brush fill without an outline; the white pen set after it draws only the cross.
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(200, 0, 0));
  painter.drawEllipse(QRectF(1, 1, 14, 14));
  painter.setPen(QPen(Qt::white, 2.0, Qt::SolidLine, Qt::RoundCap));
  painter.drawLine(QPointF(5, 5), QPointF(11, 11));
  painter.drawLine(QPointF(11, 5), QPointF(5, 11));
  return QIcon(pixmap);
}

}  // namespace kivo
