// Chooses the depth buffer's bits among those a driver offers, by the viewer's rule.
#include "render/surface_request.h"

#include <algorithm>

namespace kivo {

SurfaceRequest RequestedSurface() { return SurfaceRequest{}; }

int ChooseDepthBits(std::span<const int> offered) {
  const SurfaceRequest wanted = RequestedSurface();
  if (std::find(offered.begin(), offered.end(), wanted.DepthBits) != offered.end()) {
    return wanted.DepthBits;
  }
  int deepest = 0;
  for (int bits : offered) deepest = std::max(deepest, bits);
  return deepest;
}

}  // namespace kivo
