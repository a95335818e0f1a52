#pragma once
// The capture of the main window's view for printing.

#include <QImage>

#include "viewer/page_layout.h"

namespace kivo {

struct CapturedView {
  CaptureSize Size;
  // (CaptureWidth + 1) x (CaptureHeight + 1) pixels; the view's rectangle (1, 1)-(CaptureWidth,
  // CaptureHeight) copied one to one, the first row and column and anything outside it black.
  QImage Picture;
};

// Captures the client area as drawn. clientArea is the main window's client area in pixels
// (what the view's grabFramebuffer() hands over); its size decides the capture's size. A client
// area too small to leave any picture gives an empty CaptureSize and a 1 x 1 black picture, and
// printing it reports that the window is too small.
CapturedView CaptureView(const QImage& clientArea);

}  // namespace kivo
