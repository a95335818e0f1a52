#pragma once
// The drawing surface the view asks for, in Qt's terms.

#include <QSurfaceFormat>

#include "render/surface_request.h"

namespace kivo {

QSurfaceFormat ToSurfaceFormat(const SurfaceRequest& request);

// The renderer's request (RGB 8/8/8, no alpha, depth, double buffered, compatibility profile).
inline QSurfaceFormat RequestedSurfaceFormat() { return ToSurfaceFormat(RequestedSurface()); }

}  // namespace kivo
