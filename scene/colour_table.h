#pragma once
// The sixteen base colours a primitive's Colour picks, shared by the drawing and the exports.

#include <array>
#include <cstdint>

namespace kivo {

struct Rgb {
  float R = 1.0f;
  float G = 1.0f;
  float B = 1.0f;
  bool operator==(const Rgb&) const = default;
};

// The 16 base colours, indexed by a primitive's Colour.
extern const std::array<Rgb, 16> ColourTable;

// The base colour for a colour number. The file format allows only 0..15; a number outside
// (possible only in a scene built by hand) is drawn white, colour 15, so the geometry stays
// visible and nothing outside the table is read.
const Rgb& BaseColour(std::int32_t colour);

}  // namespace kivo
