// Copies the drawn client area into the capture's picture, black around the view's rectangle.
#include "print/capture.h"

#include <QPainter>
#include <algorithm>

namespace kivo {

CapturedView CaptureView(const QImage& clientArea) {
  CapturedView view;
  view.Size = CaptureSizeForClient(clientArea.width(), clientArea.height());
  const int pictureWidth = std::max(view.Size.CaptureWidth + 1, 1);
  const int pictureHeight = std::max(view.Size.CaptureHeight + 1, 1);
  view.Picture = QImage(pictureWidth, pictureHeight, QImage::Format_RGB32);
  // QImage starts with uninitialized pixels, and the copy misses the edges: with CaptureWidth 100,
  // columns 0 and 100 stay black.
  view.Picture.fill(Qt::black);

  // Columns 1 .. CaptureWidth - 1 and rows 1 .. CaptureHeight - 1.
  const QRect copied(1, 1, view.Size.CaptureWidth - 1, view.Size.CaptureHeight - 1);
  // Invalid once CaptureWidth or CaptureHeight is 1 or less; the picture then stays black.
  if (copied.isValid()) {
    QPainter painter(&view.Picture);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(copied.topLeft(), clientArea.convertToFormat(QImage::Format_RGB32), copied);
  }
  return view;
}

}  // namespace kivo
