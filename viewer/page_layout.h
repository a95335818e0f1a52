#pragma once
// Where things go on the printed page, in printer pixels: the fit of the captured view to the
// page, the emblem boxes and the credit lines. Plain arithmetic, no Qt, so it can be checked
// against worked numbers.

#include <array>

#include "scene/error.h"

namespace kivo {

// A page that cannot be laid out: an empty capture (a window too small to print) or a printer
// that reports an empty page. The text is what the user is shown.
class PageLayoutError : public Error {
 public:
  using Error::Error;
};

// The size of the captured view. The picture that holds it is one pixel larger each way; the
// part that is printed is its rectangle (1, 1)-(CaptureWidth, CaptureHeight), right and bottom
// edges excluded.
struct CaptureSize {
  int CaptureWidth = 0;
  int CaptureHeight = 0;
  bool operator==(const CaptureSize&) const = default;
};

// The capture of a main window whose client area is clientWidth x clientHeight pixels: one
// column fewer, twelve rows fewer (the rows the view keeps clear at the bottom).
CaptureSize CaptureSizeForClient(int clientWidth, int clientHeight);

// The picture scaled to the page, keeping its proportions.
struct PageFit {
  double PageScale = 0;  // captured pixels per printer pixel
  int PrintedWidth = 0;
  int PrintedHeight = 0;
};

// Fits the capture to the page's width when the picture is wider than the page, to its height
// when it is narrower; for equal ratios to the width when both ratios are below 1, otherwise to
// the height. Throws PageLayoutError when the capture or the page is empty.
PageFit FitToPage(CaptureSize capture, int pageWidth, int pageHeight);

// The two emblems are scaled like the picture: 92 x 41 captured pixels each.
struct EmblemBoxes {
  int EmblemWidth = 0;
  int EmblemHeight = 0;
};
EmblemBoxes EmblemBoxesFor(double pageScale);

// The six credit lines: one left edge, the tops of the lines in order (three beside the first
// emblem, three beside the second).
struct CreditLinePlaces {
  int Left = 0;
  std::array<int, 6> Tops{};
};
// With the second emblem on the page the lines start 10 pixels right of it; without it they
// start at x = 11, over the first emblem. The rows do not depend on which emblems were drawn.
CreditLinePlaces CreditLinePlacesFor(EmblemBoxes boxes, bool secondEmblemDrawn);

// The height of the credit lines' font, in printer pixels.
inline constexpr int CreditLineFontHeight = 62;

// Everything above for one print.
struct PageLayout {
  PageFit Fit;
  EmblemBoxes Emblems;
};
PageLayout LayOutPage(CaptureSize capture, int pageWidth, int pageHeight);

}  // namespace kivo
