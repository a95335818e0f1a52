#pragma once
// PNG pictures of `t3g render`, written by libpng: 8 bits per channel, RGB or RGB with alpha,
// no interlacing.

#include <cstdint>
#include <string>
#include <vector>

#include "scene/error.h"

namespace kivo::cli {

// libpng could not encode the picture; the text says why.
class PngError : public Error {
 public:
  using Error::Error;
};

// The bytes of a PNG file for width x height pixels given as rows of `channels` bytes per pixel
// (3: RGB, 4: RGBA with straight alpha), top row first. Throws std::invalid_argument when the
// sizes, the channel count and the pixel count disagree (the caller's fault), PngError when
// libpng fails.
std::string EncodePng(int width, int height, const std::vector<std::uint8_t>& rows,
                      int channels = 3);

}  // namespace kivo::cli
