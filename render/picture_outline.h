#pragma once
// An outline round whatever a picture with alpha shows, so that it stands out on any page: a
// dark ring right round it and a light ring round that. On a white page the dark ring shows,
// on a black page the light one; a white model on white and a black model on black keep their
// shape, and every colour between has one ring that it differs from.

#include <cstdint>
#include <vector>

namespace kivo {

struct OutlineWidths {
  int Dark = 1;  // pixels
  int Light = 1;
};

inline constexpr std::uint8_t OutlineDark = 24;    // each channel
inline constexpr std::uint8_t OutlineLight = 235;  // each channel

// rgba holds width x height pixels of four bytes, straight alpha. Every pixel the picture
// leaves transparent within Dark pixels of a drawn one (alpha above 0) becomes opaque dark,
// within Dark + Light pixels opaque light; a drawn pixel with partial alpha is laid over the
// dark ring, so its smoothed edge blends into the ring.
void AddOutline(std::vector<std::uint8_t>& rgba, int width, int height,
                const OutlineWidths& widths);

}  // namespace kivo
