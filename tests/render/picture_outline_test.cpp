// The outline round a picture's drawn pixels: a dark ring next to them, a light ring round
// that, the rest left transparent; a smoothed edge laid over the dark ring.
#include "render/picture_outline.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

constexpr int Side = 11;

std::vector<std::uint8_t> Picture() { return std::vector<std::uint8_t>(Side * Side * 4, 0); }

std::uint8_t* At(std::vector<std::uint8_t>& rgba, int x, int y) {
  return &rgba[(static_cast<std::size_t>(y) * Side + x) * 4];
}

TEST(PictureOutline, RingsOfTheirWidthsRoundOneDrawnPixel) {
  const struct {
    OutlineWidths widths;
    int x;  // along the row from the drawn pixel at (5, 5)
    int alpha;
    int shade;  // of an opaque ring pixel
  } cases[] = {
      {{1, 1}, 1, 255, OutlineDark},
      {{1, 1}, 2, 255, OutlineLight},
      {{1, 1}, 3, 0, 0},
      {{2, 2}, 2, 255, OutlineDark},
      {{2, 2}, 3, 255, OutlineLight},
      {{2, 2}, 4, 255, OutlineLight},
      {{2, 2}, 5, 0, 0},
      {{0, 1}, 1, 255, OutlineLight},
      {{0, 1}, 2, 0, 0},
  };
  for (const auto& c : cases) {
    std::vector<std::uint8_t> rgba = Picture();
    std::uint8_t* drawn = At(rgba, 5, 5);
    drawn[0] = 200, drawn[1] = 10, drawn[2] = 10, drawn[3] = 255;
    AddOutline(rgba, Side, Side, c.widths);
    for (const auto& [x, y] : {std::pair{5 + c.x, 5}, {5 - c.x, 5}, {5, 5 + c.x}, {5, 5 - c.x}}) {
      const std::uint8_t* p = At(rgba, x, y);
      EXPECT_EQ(p[3], c.alpha) << c.widths.Dark << "+" << c.widths.Light << " at " << c.x;
      if (c.alpha > 0) {
        EXPECT_EQ(p[0], c.shade) << c.widths.Dark << "+" << c.widths.Light;
      }
    }
    // The drawn pixel itself is as drawn; a ring of one pixel closes round the corners.
    EXPECT_EQ(At(rgba, 5, 5)[0], 200);
    if (c.widths.Dark == 1) {
      EXPECT_EQ(At(rgba, 6, 6)[0], OutlineDark);
    }
  }
}

TEST(PictureOutline, ASmoothedEdgeIsLaidOverTheDarkRing) {
  std::vector<std::uint8_t> rgba = Picture();
  std::uint8_t* edge = At(rgba, 5, 5);
  edge[0] = edge[1] = edge[2] = 255;
  edge[3] = 51;  // a fifth covered
  AddOutline(rgba, Side, Side, {1, 1});
  EXPECT_EQ(edge[3], 255);
  EXPECT_EQ(edge[0], (255 * 51 + OutlineDark * 204 + 127) / 255);
  // Nothing to outline, and a picture whose size disagrees with its bytes, are left alone.
  std::vector<std::uint8_t> empty = Picture();
  AddOutline(empty, Side, Side, {1, 1});
  EXPECT_EQ(empty, Picture());
  std::vector<std::uint8_t> wrong(10, 255);
  AddOutline(wrong, Side, Side, {1, 1});
  EXPECT_EQ(wrong, std::vector<std::uint8_t>(10, 255));
}

}  // namespace
}  // namespace kivo
