#pragma once
// The single-precision range of the scene's numbers. Results are worked out in double and
// stored as float; one that would round to an infinity is refused, with the whole operation,
// before anything is stored, so the scene never holds a number that a file could not carry.

#include <cmath>

#include "scene/error.h"

namespace kivo {

// The least magnitude that rounds to infinity as a float: halfway between the largest float and
// 2^128. The loader refuses a number from there on, so the same bound keeps the saver's output
// loadable.
inline constexpr double FloatOverflowBound = 0x1.ffffffp127;

// Whether the value is stored as a finite float (false for NaN too).
inline bool FitsFloat(double value) { return std::fabs(value) < FloatOverflowBound; }

// An operation whose result would leave the single-precision range, or that was given a number
// that is no finite value: it was refused and changed nothing. The text says what was refused.
class FloatRangeError : public Error {
 public:
  using Error::Error;
};

}  // namespace kivo
