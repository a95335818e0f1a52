#pragma once
// The drawing surface the view asks for: RGB with 8 bits a colour, no alpha, a depth buffer,
// double buffered.

#include <QSurfaceFormat>

namespace kivo {

QSurfaceFormat RequestedSurfaceFormat();

}  // namespace kivo
