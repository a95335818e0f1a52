#pragma once
// Numbers written as decimal text straight into a caller's character buffer, for the saver and
// the VRML writer: no allocation per number, and two decimals worked out on integers.
//
// Each Write function needs room for the given number of characters at `out` (it may use some
// of them past the end as scratch) and returns the end of what it wrote.
//
// The coordinate writers are always inlined: the saver and the VRML writer call them for every
// number.
// The values of models (below 2^23 in magnitude) take a path without branches on the digits, the
// sign or the fraction, which the values of a model mix at random; all others go to the general
// path in scene/decimal_text.cpp.

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "scene/error.h"

namespace kivo {

// A value to be written that is no finite number: a file holds no "inf" the loader would refuse.
class NotFiniteError : public Error {
 public:
  using Error::Error;
};

inline constexpr std::size_t MaxIntegerChars = 20;     // "-9223372036854775808"
inline constexpr std::size_t MaxCoordinateChars = 48;  // a float's whole digits, its sign, ".00"
inline constexpr std::size_t VrmlCoordinateWidth = 7;

inline char* WriteInteger(char* out, std::int64_t value);

// A T3G vertex coordinate: a whole value as an integer (-0.0 as "0"), any other value with
// exactly two decimals rounded half away from zero on the exact stored value ("0.13" for 0.125,
// "-0.00" for -0.004). A value that is not a finite number is refused with NotFiniteError.
inline char* WriteT3gCoordinate(char* out, float value);

// A VRML coordinate: the sign whenever it is set ("-0.00" for -0.0 and -0.004), two decimals
// rounded half away from zero on the exact stored value, whole values too ("5.00"), right-aligned
// in VrmlCoordinateWidth characters (longer numbers are written whole). The converter only
// hands it numbers it has read, which are finite; anything else is written as std::to_chars
// writes it ("inf").
inline char* WriteVrmlCoordinate(char* out, float value);

namespace decimal_detail {

// The general paths, for every float.
char* WriteT3gCoordinateAnyValue(char* out, float value);
char* WriteVrmlCoordinateAnyValue(char* out, float value);
char* WriteIntegerAnyValue(char* out, std::int64_t value);

inline constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Below this a float may have a fraction; from it on every float is whole.
inline constexpr float FirstWholeOnly = 8388608.0f;  // 2^23

// The short path stores the digits as one little-endian word.
inline constexpr bool ShortPath = std::endian::native == std::endian::little;

// The eight decimal digits of `value` (below 10^8, leading zeros included) as the values 0..9 of
// eight bytes, the most significant digit in the lowest byte: two groups of four, then pairs,
// then single digits, each step dividing all lanes at once by a multiplication.
inline std::uint64_t EightDigits(std::uint64_t value) {
  std::uint64_t fours = (value / 10000) | (value % 10000) << 32;
  std::uint64_t hundreds = (fours * 10486 >> 20) & 0x0000007F0000007FULL;  // lane / 100
  std::uint64_t pairs = hundreds | (fours - hundreds * 100) << 16;
  std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000FULL;  // lane / 10
  return tens | (pairs - tens * 10) << 8;
}

// The digits of EightDigits(value) without their leading zeros (one digit at least), as text in
// the word's low bytes, and how many they are.
struct ShortDigits {
  std::uint64_t Text;
  int Count;
};
[[gnu::always_inline]] inline ShortDigits DigitsOf(std::uint32_t value) {
  if (value < 10000) {
    // The common case, with half the work: four digits in 32 bits, pairs, then single digits.
    const std::uint32_t hundreds = value * 5243 >> 19;  // value / 100
    const std::uint32_t pairs = hundreds | (value - hundreds * 100) << 16;
    const std::uint32_t tens = (pairs * 103 >> 10) & 0x000F000FU;  // lane / 10
    const std::uint32_t digits = tens | (pairs - tens * 10) << 8;
    const int leadingZeros = std::min(std::countr_zero(digits) / 8, 3);  // 4 when value is 0
    return {(digits >> (8 * leadingZeros)) | 0x30303030U, 4 - leadingZeros};
  }
  const std::uint64_t digits = EightDigits(value);
  const int leadingZeros = std::min(std::countr_zero(digits) / 8, 7);  // 8 when value is 0
  return {(digits >> (8 * leadingZeros)) | 0x3030303030303030ULL, 8 - leadingZeros};
}

// |value| times 100, rounded half away from zero; |value| below 2^23. The product is exact in
// double (a 24-bit significand times 100 needs at most 31 bits of the 53), and so is adding the
// half wherever it matters: from 2^-21 on, the product's lowest bit is no finer than the sum's;
// below it the sum stays short of 1 whatever its rounding.
inline std::uint32_t RoundedCentis(float magnitude) {
  const double scaled = static_cast<double>(magnitude) * 100.0;
  // A signed conversion, which the processor does in one step; the value is below 2^30.
  return static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled + 0.5));
}

// "." and the two decimals of `centis` as the low three bytes of a word.
inline std::uint32_t DecimalsText(std::uint32_t centis) {
  std::uint16_t pair;
  std::memcpy(&pair, DigitPairs + 2 * (centis % 100), 2);
  return std::uint32_t{'.'} | std::uint32_t{pair} << 8;
}

}  // namespace decimal_detail

inline char* WriteInteger(char* out, std::int64_t value) {
  using namespace decimal_detail;
  // Types, kinds, colours, counts and most vertex numbers.
  if (!ShortPath || value < 0 || value >= 10000) return WriteIntegerAnyValue(out, value);
  const ShortDigits digits = DigitsOf(static_cast<std::uint32_t>(value));
  std::memcpy(out, &digits.Text, 8);
  return out + digits.Count;
}

[[gnu::always_inline]] inline char* WriteT3gCoordinate(char* out, float value) {
  using namespace decimal_detail;
  const float magnitude = std::fabs(value);
  if (!ShortPath || !(magnitude < FirstWholeOnly)) return WriteT3gCoordinateAnyValue(out, value);
  // Both forms are worked out, then one is chosen, so that no branch depends on the value.
  const auto whole = static_cast<std::uint32_t>(magnitude);
  const bool fraction = static_cast<float>(whole) != magnitude;
  const std::uint32_t centis = RoundedCentis(magnitude);
  const ShortDigits integer = DigitsOf(fraction ? centis / 100 : whole);
  *out = '-';
  out += value < 0.0f;  // false for -0.0, which is "0"
  std::memcpy(out, &integer.Text, 8);
  out += integer.Count;
  const std::uint32_t decimals = DecimalsText(centis);
  std::memcpy(out, &decimals, 4);  // scratch past the end of a whole value
  return out + (fraction ? 3 : 0);
}

[[gnu::always_inline]] inline char* WriteVrmlCoordinate(char* out, float value) {
  using namespace decimal_detail;
  const float magnitude = std::fabs(value);
  if (!ShortPath || !(magnitude < FirstWholeOnly)) return WriteVrmlCoordinateAnyValue(out, value);
  const bool negative = std::signbit(value);
  const std::uint32_t centis = RoundedCentis(magnitude);
  const ShortDigits integer = DigitsOf(centis / 100);
  // At least "0.00": at most three blanks before it.
  const int length = negative + integer.Count + 3;
  const int blanks = std::max(static_cast<int>(VrmlCoordinateWidth) - length, 0);
  std::memset(out, ' ', 4);
  out += blanks;
  *out = '-';
  out += negative;
  std::memcpy(out, &integer.Text, 8);
  out += integer.Count;
  const std::uint32_t decimals = DecimalsText(centis);
  std::memcpy(out, &decimals, 4);
  return out + 3;
}

}  // namespace kivo
