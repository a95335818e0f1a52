// Turns the black of a captured view white for the "Белый фон" print type.
#include "print/white_background.h"

#include <algorithm>

namespace kivo {

QImage WithWhiteBackground(const QImage& picture, CaptureSize size) {
  QImage result = picture.convertToFormat(QImage::Format_RGB32);
  // Both bounds are inclusive, hence the - 1: with CaptureHeight 100 and a 100-row image the last
  // row is 99.
  const int lastRow = std::min(size.CaptureHeight, result.height() - 1);
  const int lastColumn = std::min(size.CaptureWidth, result.width() - 1);
  const QRgb black = qRgb(0, 0, 0);
  const QRgb white = qRgb(255, 255, 255);
  for (int y = 1; y <= lastRow; ++y) {
    QRgb* row = reinterpret_cast<QRgb*>(result.scanLine(y));
    for (int x = 1; x <= lastColumn; ++x) {
      if ((row[x] & 0xFFFFFF) == (black & 0xFFFFFF)) row[x] = white;
    }
  }
  return result;
}

}  // namespace kivo
