// Draws the printed page with QPainter: the stretched capture, the emblems, the credit lines and
// the frame, as one print job.
#include "print/print_page.h"

#include <QImage>
#include <QPainter>

#include "print/white_background.h"

namespace kivo {
namespace {

// Copies the source rectangle (left, top)-(right, bottom) of a picture, stretched, onto the page
// rectangle (left, top)-(right, bottom); right and bottom edges are excluded on both sides.
void StretchOnto(QPainter& painter, const QRect& pageRect, const QImage& picture,
                 const QRect& pictureRect) {
  if (pageRect.isEmpty() || pictureRect.isEmpty()) return;
  painter.drawImage(pageRect, picture, pictureRect);
}

QRect Between(int left, int top, int right, int bottom) {
  return QRect(left, top, right - left, bottom - top);
}

// Draws an emblem from its file; false when there was nothing to draw.
bool DrawEmblem(QPainter& painter, const QString& path, const QRect& pageRect, int pictureWidth,
                int pictureHeight) {
  if (path.isEmpty()) return false;
  QImage emblem;
  if (!emblem.load(path) || emblem.isNull()) return false;
  StretchOnto(painter, pageRect, emblem, Between(1, 1, pictureWidth, pictureHeight));
  return true;
}

}  // namespace

QStringList CreditLines() {
  return {
      QStringLiteral("KIVO OpenGL, версия 5.0"),
      QStringLiteral("Просмотр трёхмерных моделей T3G"),
      QStringLiteral("Свет, материалы и движение в OpenGL"),
      QStringLiteral("Сцена до 100 моделей"),
      QStringLiteral("Запись в T3G и экспорт в VRML 2.0"),
      QStringLiteral("Печать текущего вида на одной странице"),
  };
}

PrintedPage PrintCapturedView(QPrinter& printer, const CapturedView& view, PrintType type,
                              const EmblemFiles& emblems, PrintWorkingFolder& workingFolder) {
  PrintedPage page;
  page.PageWidth = printer.width();
  page.PageHeight = printer.height();
  page.Layout = LayOutPage(view.Size, page.PageWidth, page.PageHeight);
  const PageFit& fit = page.Layout.Fit;
  const EmblemBoxes& box = page.Layout.Emblems;

  // The held capture stays as taken: "Как есть" after a failed "Белый фон" still prints the
  // view unchanged.
  QImage picture = view.Picture;
  QColor ink = Qt::white;
  if (type == PrintType::WhiteBackground) {
    ink = Qt::black;
    picture = WithWhiteBackground(view.Picture, view.Size);
    workingFolder.SaveBitmap(picture, WhiteCaptureFileName);
  }

  QPainter painter;
  if (!painter.begin(&printer)) {
    const QString name =
        printer.printerName().isEmpty() ? printer.outputFileName() : printer.printerName();
    throw PrintJobError(
        ("Не удалось начать печать" + (name.isEmpty() ? QString() : QStringLiteral(": ") + name))
            .toStdString());
  }
  // Pixels are stretched as they are, not blurred; the view's lines stay sharp on paper.
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.setRenderHint(QPainter::Antialiasing, false);
  // A rendered view has sharp edges and large even areas: no lossy compression on the way.
  painter.setRenderHint(QPainter::LosslessImageRendering, true);

  const CaptureSize& size = view.Size;
  StretchOnto(painter, Between(2, 2, fit.PrintedWidth, fit.PrintedHeight), picture,
              Between(1, 1, size.CaptureWidth, size.CaptureHeight));

  page.FirstEmblemDrawn =
      DrawEmblem(painter, emblems.First, Between(1, 1, box.EmblemWidth, box.EmblemHeight), 92, 41);
  page.SecondEmblemDrawn =
      DrawEmblem(painter, emblems.Second,
                 Between(1, box.EmblemHeight + 1, box.EmblemWidth, 2 * box.EmblemHeight), 95, 51);
  page.Lines = CreditLinePlacesFor(box, page.SecondEmblemDrawn);

  // Only the height and colour are set: the page's default typeface, drawn transparently over
  // the picture (an opaque white box would hide the white lines of "Как есть").
  QFont font = painter.font();
  font.setPixelSize(CreditLineFontHeight);
  painter.setFont(font);
  painter.setBackgroundMode(Qt::TransparentMode);
  QPen pen(ink);
  pen.setWidth(1);
  painter.setPen(pen);
  const QStringList lines = CreditLines();
  for (int i = 0; i < lines.size(); ++i) {
    painter.drawText(
        QRect(page.Lines.Left, page.Lines.Tops[i], fit.PrintedWidth, 2 * CreditLineFontHeight),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip | Qt::TextSingleLine, lines[i]);
  }

  const QPoint frame[] = {{1, 1},
                          {fit.PrintedWidth - 1, 1},
                          {fit.PrintedWidth - 1, fit.PrintedHeight},
                          {1, fit.PrintedHeight},
                          {1, 1}};
  painter.drawPolyline(frame, 5);

  if (!painter.end()) throw PrintJobError("Не удалось завершить печать");
  return page;
}

}  // namespace kivo
