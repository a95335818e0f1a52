// Two decimals on integers: the value times 100 is worked out in double, where it is exact for
// every float (a 24-bit significand times 100 needs at most 31 bits of the 53), so the whole
// hundredths and the rest are exact too and a half is seen as a half. This gives the same text
// as rounding in long double, without its slow library call.

#include "scene/decimal_text.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace kivo {
namespace {

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// Below this a float may have a fraction; from it on every float is whole.
constexpr float FirstWholeOnly = 8388608.0f;  // 2^23
// From this on a float no longer fits an unsigned 64-bit integer.
constexpr float FirstBeyondInteger = 18446744073709551616.0f;  // 2^64

// Writes the decimal digits of `value` so that they end just before `end`; returns their start.
char* DigitsBefore(char* end, std::uint64_t value) {
  while (value >= 100) {
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * (value % 100), 2);
    value /= 100;
  }
  if (value >= 10) {
    end -= 2;
    std::memcpy(end, DigitPairs + 2 * value, 2);
  } else {
    *--end = static_cast<char>('0' + value);
  }
  return end;
}

int DigitCount(std::uint64_t value) {
  int count = 1;
  for (; value >= 10000; value /= 10000) count += 4;
  return count + (value >= 10) + (value >= 100) + (value >= 1000);
}

// The decimal digits of `value` at `out`, written in place from their end; returns their end.
char* WriteDigits(char* out, std::uint64_t value) {
  char* end = out + DigitCount(value);
  DigitsBefore(end, value);
  return end;
}

// |value| times 100, rounded half away from zero; |value| below 2^23.
std::uint64_t RoundedCentis(float magnitude) {
  double scaled = static_cast<double>(magnitude) * 100.0;     // exact
  auto centis = static_cast<std::uint64_t>(scaled);           // the whole hundredths
  if (scaled - static_cast<double>(centis) >= 0.5) ++centis;  // the rest, exact as well
  return centis;
}

// `centis` hundredths as "I.DD" at `out`; returns the end.
char* WriteCentis(char* out, std::uint64_t centis) {
  out = WriteDigits(out, centis / 100);
  *out++ = '.';
  std::memcpy(out, DigitPairs + 2 * (centis % 100), 2);
  return out + 2;
}

// A minus sign at `out` when `negative`; returns where the digits go.
char* WriteSign(char* out, bool negative) {
  *out = '-';
  return out + negative;
}

}  // namespace

char* WriteInteger(char* out, std::int64_t value) {
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) magnitude = 0 - magnitude;
  return WriteDigits(WriteSign(out, value < 0), magnitude);
}

char* WriteT3gCoordinate(char* out, float value) {
  const float magnitude = std::fabs(value);
  if (magnitude < FirstWholeOnly) {
    auto whole = static_cast<std::uint32_t>(magnitude);
    if (static_cast<float>(whole) == magnitude)
      return WriteDigits(WriteSign(out, whole != 0 && value < 0.0f), whole);  // -0.0 is "0"
    return WriteCentis(WriteSign(out, value < 0.0f), RoundedCentis(magnitude));
  }
  if (magnitude < FirstBeyondInteger)
    return WriteDigits(WriteSign(out, value < 0.0f), static_cast<std::uint64_t>(magnitude));
  if (!std::isfinite(value))
    throw std::domain_error("a value to be written is not a finite number");
  return std::to_chars(out, out + MaxCoordinateChars, value, std::chars_format::fixed, 0).ptr;
}

char* WriteVrmlCoordinate(char* out, float value) {
  const float magnitude = std::fabs(value);
  const bool negative = std::signbit(value);
  std::uint64_t centis = 0, whole = 0;
  if (magnitude < FirstWholeOnly) {
    centis = RoundedCentis(magnitude);
    whole = centis / 100;
  } else if (magnitude < FirstBeyondInteger) {
    whole = static_cast<std::uint64_t>(magnitude);  // the decimals are zeros
  } else {
    char text[MaxCoordinateChars];
    char* end = std::to_chars(WriteSign(text, negative), text + sizeof text, magnitude,
                              std::chars_format::fixed, 2)
                    .ptr;
    auto length = static_cast<std::size_t>(end - text);
    if (length < VrmlCoordinateWidth) {
      std::memset(out, ' ', VrmlCoordinateWidth - length);
      out += VrmlCoordinateWidth - length;
    }
    std::memcpy(out, text, length);
    return out + length;
  }
  const auto length = static_cast<std::size_t>(negative + DigitCount(whole) + 3);
  if (length < VrmlCoordinateWidth) {
    std::memset(out, ' ', VrmlCoordinateWidth - length);
    out += VrmlCoordinateWidth - length;
  }
  out = WriteDigits(WriteSign(out, negative), whole);
  *out++ = '.';
  std::memcpy(out, DigitPairs + 2 * (centis % 100), 2);
  return out + 2;
}

}  // namespace kivo
