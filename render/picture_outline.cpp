// The outline round a picture's drawn pixels, by a chamfer distance of two passes.
//
// Our own code rather than a library's dilation: some forty lines against an image library
// (OpenCV) pulled into a thumbnailer that must start small and fast under its memory bound.

#include "render/picture_outline.h"

#include <algorithm>
#include <cstddef>
#include <limits>

namespace kivo {
namespace {

// The chamfer steps 3 along a row or column and 4 along a diagonal come within 6 % of the
// true distance, so the rings are round enough.
constexpr int Straight = 3;
constexpr int Diagonal = 4;
constexpr std::uint16_t Far = std::numeric_limits<std::uint16_t>::max();

std::uint16_t Step(std::uint16_t from, int step) {
  return from >= Far - step ? Far : static_cast<std::uint16_t>(from + step);
}

// The largest chamfer distance that lies within `pixels` pixels: the diagonal neighbour (4) is
// within one pixel, as a ring of one pixel should close round corners.
int Reach(int pixels) { return Straight * pixels + 1; }

}  // namespace

void AddOutline(std::vector<std::uint8_t>& rgba, int width, int height,
                const OutlineWidths& widths) {
  if (width <= 0 || height <= 0) return;
  const std::size_t w = static_cast<std::size_t>(width), h = static_cast<std::size_t>(height);
  if (rgba.size() != w * h * 4) return;
  std::vector<std::uint16_t> distance(w * h, Far);
  for (std::size_t i = 0; i < w * h; ++i)
    if (rgba[i * 4 + 3] > 0) distance[i] = 0;
  // Forward: from the left and the row above; backward: from the right and the row below.
  for (std::size_t y = 0; y < h; ++y) {
    for (std::size_t x = 0; x < w; ++x) {
      std::uint16_t& d = distance[y * w + x];
      if (x > 0) d = std::min(d, Step(distance[y * w + x - 1], Straight));
      if (y > 0) {
        const std::size_t above = (y - 1) * w + x;
        d = std::min(d, Step(distance[above], Straight));
        if (x > 0) d = std::min(d, Step(distance[above - 1], Diagonal));
        if (x + 1 < w) d = std::min(d, Step(distance[above + 1], Diagonal));
      }
    }
  }
  for (std::size_t y = h; y-- > 0;) {
    for (std::size_t x = w; x-- > 0;) {
      std::uint16_t& d = distance[y * w + x];
      if (x + 1 < w) d = std::min(d, Step(distance[y * w + x + 1], Straight));
      if (y + 1 < h) {
        const std::size_t below = (y + 1) * w + x;
        d = std::min(d, Step(distance[below], Straight));
        if (x > 0) d = std::min(d, Step(distance[below - 1], Diagonal));
        if (x + 1 < w) d = std::min(d, Step(distance[below + 1], Diagonal));
      }
    }
  }
  const int dark = std::max(widths.Dark, 0);
  const int darkReach = dark > 0 ? Reach(dark) : 0;
  const int lightReach = Reach(dark + std::max(widths.Light, 0));
  for (std::size_t i = 0; i < w * h; ++i) {
    std::uint8_t* p = &rgba[i * 4];
    const int d = distance[i];
    if (d == 0) {
      // A smoothed edge over the dark ring behind it.
      const int a = p[3];
      if (a < 255 && dark > 0) {
        for (int c = 0; c < 3; ++c)
          p[c] = static_cast<std::uint8_t>((p[c] * a + OutlineDark * (255 - a) + 127) / 255);
        p[3] = 255;
      }
      continue;
    }
    if (d > lightReach) continue;
    const std::uint8_t shade = d <= darkReach ? OutlineDark : OutlineLight;
    p[0] = p[1] = p[2] = shade;
    p[3] = 255;
  }
}

}  // namespace kivo
