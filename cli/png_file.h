#pragma once
// A PNG picture of RGB rows: 8 bits per channel, no alpha, no interlacing.

#include <cstdint>
#include <string>
#include <vector>

namespace kivo::cli {

// The bytes of a PNG file for width x height pixels given as RGB rows, top row first.
// Throws std::invalid_argument when the sizes and the pixel count disagree.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rgbRows);

}  // namespace kivo::cli
