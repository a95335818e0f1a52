// Tests of the drawing surface the viewer asks for and of the depth chosen among those offered.
#include "render/surface_request.h"

#include <vector>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(SurfaceRequest, TrueColourDoubleBufferedCompatibilityWithDeepestDepth) {
  const SurfaceRequest s = RequestedSurface();
  EXPECT_EQ((std::vector<int>{s.RedBits, s.GreenBits, s.BlueBits, s.AlphaBits, s.StencilBits}),
            (std::vector<int>{8, 8, 8, 0, 0}));
  EXPECT_TRUE(s.DoubleBuffered);
  EXPECT_TRUE(s.CompatibilityProfile);
  EXPECT_EQ(s.DepthBits, 32);

  // The largest offer wins in either order, so {24, 16} gives 24; an empty list gives 0.
  const struct {
    std::vector<int> offered;
    int chosen;
  } cases[] = {
      {{16, 24, 32}, 32},
      {{24, 16}, 24},
      {{0, 16}, 16},
      {{}, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseDepthBits(c.offered), c.chosen);
}

}  // namespace
}  // namespace kivo
