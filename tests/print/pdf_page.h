#pragma once
// Renders the first page of a PDF file with pdftoppm, for checks of what was printed.

#include <QImage>
#include <QRect>
#include <QString>
#include <string>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo::test {

// The page at `dotsPerInch`, or only the part `crop` of it (in pixels at that resolution),
// without anti-aliasing so that colours come out as printed.
inline QImage RenderPdfPage(const std::string& pdf, int dotsPerInch, QRect crop = QRect()) {
  TempDir dir;
  std::vector<std::string> argv = {
      KIVO_PDFTOPPM, "-f", "1",         "-l", "1",    "-r",         std::to_string(dotsPerInch),
      "-aa",         "no", "-aaVector", "no", "-png", "-singlefile"};
  if (crop.isValid()) {
    for (auto [flag, value] : {std::pair{"-x", crop.x()},
                               {"-y", crop.y()},
                               {"-W", crop.width()},
                               {"-H", crop.height()}}) {
      argv.push_back(flag);
      argv.push_back(std::to_string(value));
    }
  }
  argv.push_back(pdf);
  argv.push_back(dir.File("page"));
  ProcessResult result = RunProcess(argv);
  if (result.status != 0) return QImage();
  return QImage(QString::fromStdString(dir.File("page.png"))).convertToFormat(QImage::Format_RGB32);
}

// True when the colour is within `tolerance` of the expected one in every channel.
inline bool Near(QRgb colour, QRgb expected, int tolerance = 8) {
  return std::abs(qRed(colour) - qRed(expected)) <= tolerance &&
         std::abs(qGreen(colour) - qGreen(expected)) <= tolerance &&
         std::abs(qBlue(colour) - qBlue(expected)) <= tolerance;
}

inline bool IsDark(QRgb colour) { return qGray(colour) < 100; }

// How many pixels of the rectangle are dark.
inline int DarkPixels(const QImage& image, QRect area) {
  int count = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) count += IsDark(image.pixel(x, y));
  return count;
}

// The index of the last dark pixel along a strip one pixel wide (down it) or one pixel high
// (across it); -1 when it has none.
inline int LastDarkPixel(const QImage& strip) {
  const bool down = strip.width() == 1;
  const int length = down ? strip.height() : strip.width();
  for (int i = length - 1; i >= 0; --i)
    if (IsDark(down ? strip.pixel(0, i) : strip.pixel(i, 0))) return i;
  return -1;
}

}  // namespace kivo::test
