#pragma once
// A progress bar used as a slider: 100 pixels wide with the range 0..100, so the pixel offset
// of a press from the bar's left edge is the new position. Only presses count, never drags.

#include <algorithm>
#include <cmath>

namespace kivo {

inline constexpr int SliderWidth = 100;

// The position a press sets, kept within the bar's range.
inline int SliderPositionFromPress(double pixelOffset) {
  if (!(pixelOffset > 0)) return 0;  // left of the edge (or not a number)
  return std::min(static_cast<int>(std::floor(pixelOffset)), SliderWidth);
}

// The value a position stands for, as the settings store it.
inline float SliderValue(int position) { return static_cast<float>(position / 100.0); }

}  // namespace kivo
