// The constant colour table of the drawing.

#include "scene/colour_table.h"

namespace kivo {

// Position is the colour number, so the order is fixed: bits 0, 1 and 2 switch on blue, green and
// red, and bit 3 picks the brighter set; 12 (8 + 4) gives {1.0, 0.1, 0.1}.
const std::array<Rgb, 16> ColourTable = {{
    {0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.5f},
    {0.0f, 0.5f, 0.0f},
    {0.0f, 0.5f, 0.5f},
    {0.5f, 0.0f, 0.0f},
    {0.5f, 0.0f, 0.5f},
    {0.5f, 0.5f, 0.0f},
    {0.5f, 0.5f, 0.5f},
    {0.1f, 0.1f, 0.1f},
    {0.1f, 0.1f, 1.0f},
    {0.1f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f},
    {1.0f, 0.1f, 0.1f},
    {1.0f, 0.1f, 1.0f},
    {1.0f, 1.0f, 0.1f},
    {1.0f, 1.0f, 1.0f},
}};

const Rgb& BaseColour(std::int32_t colour) {
  // Tested while still signed: the cast below would turn -1 into a huge index.
  if (colour < 0 || colour >= static_cast<std::int32_t>(ColourTable.size()))
    return ColourTable.back();
  return ColourTable[static_cast<std::size_t>(colour)];
}

}  // namespace kivo
