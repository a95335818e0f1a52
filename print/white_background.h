#pragma once
// The "white background" print type: the black of the view becomes the white of the paper.

#include <QImage>

#include "viewer/page_layout.h"

namespace kivo {

// A copy of the picture in which every pixel of rows 1 .. CaptureHeight and columns
// 1 .. CaptureWidth that is exactly black, RGB (0, 0, 0), is white; every other pixel is as it was.
QImage WithWhiteBackground(const QImage& picture, CaptureSize size);

}  // namespace kivo
