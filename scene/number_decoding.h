#pragma once
// The values of numbers already found and checked against their shapes, worked out together.
// Where the processor has SSSE3, two numbers at a time go through byte shuffles and multiply-adds
// (every x86-64 processor of the last fifteen years); elsewhere one after the other. Both give the
// same floats bit for bit: the same digits, the same double product, the same rounding.

#include <cstddef>

#include "scene/t3g_quick_numbers.h"

namespace kivo::quick {

// The numbers found in the windows of a line: the eight bytes that start each one, and its shape.
// (No member initialisers: a reader fills only as many as it finds.)
struct FoundNumbers {
  // A number and its white space take two bytes or more, so a 64-byte window holds 32 at most;
  // room for two windows lets a reader decode the numbers of a line together.
  static constexpr std::size_t MostInWindow = 32;
  static constexpr std::size_t Most = 2 * MostInWindow;
  alignas(16) std::uint64_t Texts[Most];
  const NumberShape* Shapes[Most];
};

// out[i] = the value of number i found, for i < count.
void DecodeOneByOne(const FoundNumbers& found, std::size_t count, float* out);
void DecodeInPairs(const FoundNumbers& found, std::size_t count, float* out);  // needs SSSE3
bool CanDecodeInPairs();

// The faster of the two this processor runs.
using Decoder = void (*)(const FoundNumbers&, std::size_t, float*);
Decoder BestDecoder();

}  // namespace kivo::quick
