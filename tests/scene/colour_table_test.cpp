// The sixteen base colours, pinned once against their literal values: the drawing, the exports
// and their tests all take them from the table, so only this test sees a changed entry.
#include "scene/colour_table.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(ColourTable, HoldsTheSixteenBaseColours) {
  // R, G, B of colours 0..15; 0.1 is the single-precision number nearest to 0.1.
  const float expected[16][3] = {
      {0, 0, 0},          {0, 0, 0.5f},    {0, 0.5f, 0},    {0, 0.5f, 0.5f},
      {0.5f, 0, 0},       {0.5f, 0, 0.5f}, {0.5f, 0.5f, 0}, {0.5f, 0.5f, 0.5f},
      {0.1f, 0.1f, 0.1f}, {0.1f, 0.1f, 1}, {0.1f, 1, 0.1f}, {0.1f, 1, 1},
      {1, 0.1f, 0.1f},    {1, 0.1f, 1},    {1, 1, 0.1f},    {1, 1, 1},
  };
  ASSERT_EQ(ColourTable.size(), 16u);
  for (int c = 0; c < 16; ++c) {
    const Rgb& rgb = ColourTable[static_cast<std::size_t>(c)];
    EXPECT_EQ(rgb.R, expected[c][0]) << "colour " << c;
    EXPECT_EQ(rgb.G, expected[c][1]) << "colour " << c;
    EXPECT_EQ(rgb.B, expected[c][2]) << "colour " << c;
    EXPECT_EQ(&BaseColour(c), &rgb) << "colour " << c;
  }
  EXPECT_EQ(ColourTable[8].R, 0.1f);
  EXPECT_NE(ColourTable[8].R, 0.0f);
}

// A number outside the table (only a scene built by hand has one) gets white, colour 15.
TEST(ColourTable, ANumberOutsideTheTableIsWhite) {
  for (int c : {-1, 16, 255, -2147483647 - 1, 2147483647}) {
    EXPECT_EQ(BaseColour(c), (Rgb{1, 1, 1})) << c;
  }
}

}  // namespace
}  // namespace kivo
