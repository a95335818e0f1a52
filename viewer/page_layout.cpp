// Works out the printed page's layout in printer pixels: the capture's fit, emblems and lines.
#include "viewer/page_layout.h"

#include <cmath>
#include <limits>

namespace kivo {
namespace {

// trunc() into an int; a value no int can hold is a page that cannot be laid out, not
// undefined behaviour.
int TruncatedPixels(double value) {
  double whole = std::trunc(value);
  if (!std::isfinite(whole) || whole > std::numeric_limits<int>::max() ||
      whole < std::numeric_limits<int>::min()) {
    throw PageLayoutError("Размер изображения на странице слишком велик для печати");
  }
  return static_cast<int>(whole);
}

}  // namespace

CaptureSize CaptureSizeForClient(int clientWidth, int clientHeight) {
  return CaptureSize{clientWidth - 1, clientHeight - 12};
}

PageFit FitToPage(CaptureSize capture, int pageWidth, int pageHeight) {
  // The capture's ratio divides by its height and the scale by the page's sides: an empty one
  // would be a division by zero, so it is refused with a message instead.
  if (capture.CaptureWidth <= 0 || capture.CaptureHeight <= 0) {
    throw PageLayoutError("Окно слишком мало: изображение для печати пусто");
  }
  if (pageWidth <= 0 || pageHeight <= 0) {
    throw PageLayoutError("Принтер сообщает пустую страницу");
  }
  const double pageRatio = static_cast<double>(pageWidth) / pageHeight;
  const double pictureRatio = static_cast<double>(capture.CaptureWidth) / capture.CaptureHeight;
  bool fitToWidth = pictureRatio > pageRatio;
  if (pictureRatio == pageRatio) fitToWidth = pictureRatio < 1 && pageRatio < 1;

  PageFit fit;
  if (fitToWidth) {
    fit.PrintedWidth = pageWidth;
    fit.PageScale = static_cast<double>(capture.CaptureWidth) / pageWidth;
    fit.PrintedHeight = TruncatedPixels(capture.CaptureHeight / fit.PageScale);
  } else {
    fit.PrintedHeight = pageHeight;
    fit.PageScale = static_cast<double>(capture.CaptureHeight) / pageHeight;
    fit.PrintedWidth = TruncatedPixels(capture.CaptureWidth / fit.PageScale);
  }
  return fit;
}

EmblemBoxes EmblemBoxesFor(double pageScale) {
  return EmblemBoxes{TruncatedPixels(92 / pageScale), TruncatedPixels(41 / pageScale)};
}

CreditLinePlaces CreditLinePlacesFor(EmblemBoxes boxes, bool secondEmblemDrawn) {
  CreditLinePlaces places;
  places.Left = secondEmblemDrawn ? boxes.EmblemWidth + 10 : 11;
  const int h = boxes.EmblemHeight;
  places.Tops = {10, 74, 136, h + 10, h + 74, h + 136};
  return places;
}

PageLayout LayOutPage(CaptureSize capture, int pageWidth, int pageHeight) {
  PageLayout layout;
  layout.Fit = FitToPage(capture, pageWidth, pageHeight);
  layout.Emblems = EmblemBoxesFor(layout.Fit.PageScale);
  return layout;
}

}  // namespace kivo
