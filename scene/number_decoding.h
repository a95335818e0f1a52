#pragma once
// The values of numbers already found and checked against their shapes, worked out together.
// Where the processor has SSSE3, two numbers at a time go through byte shuffles and multiply-adds
// (every x86-64 processor of the last fifteen years); elsewhere one after the other. Both give the
// same floats bit for bit: the same digits, the same double product, the same rounding.

#include <cstddef>

#include "scene/t3g_quick_numbers.h"

namespace kivo::quick {

// A number of a line: its first byte (with eight readable bytes there) and its shape.
// (No member initialisers: a reader keeps an array of them, filled as numbers are found.)
struct FoundNumber {
  const char* At;
  const NumberShape* Shape;
};

// out[i] = the value of found[i], for i < count.
void DecodeOneByOne(const FoundNumber* found, std::size_t count, float* out);
void DecodeInPairs(const FoundNumber* found, std::size_t count, float* out);  // needs SSSE3
bool CanDecodeInPairs();

// The faster of the two this processor runs.
using Decoder = void (*)(const FoundNumber*, std::size_t, float*);
Decoder BestDecoder();

}  // namespace kivo::quick
