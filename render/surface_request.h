#pragma once
// What the viewer asks of its OpenGL drawing surface, and the depth it takes among those a driver
// offers. The main window turns the request into the toolkit's format; the headless context
// of `t3g render` chooses its depth buffer by the same rule.

#include <span>

namespace kivo {

// RGB 8/8/8 without alpha, no stencil, double buffered, and a compatibility context so that
// immediate mode works. Depth: 32 bits where the driver has it.
struct SurfaceRequest {
  int RedBits = 8;
  int GreenBits = 8;
  int BlueBits = 8;
  int AlphaBits = 0;
  int DepthBits = 32;
  int StencilBits = 0;
  bool DoubleBuffered = true;
  bool CompatibilityProfile = true;
  int MajorVersion = 2;  // any version with immediate mode; 2.1 is what every driver has
  int MinorVersion = 1;
};

SurfaceRequest RequestedSurface();

// The depth to ask for among those the driver offers: 32 when offered, else the deepest;
// 0 when none is offered.
int ChooseDepthBits(std::span<const int> offered);

}  // namespace kivo
