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

char* CopyOut(char* out, const char* begin, const char* end) {
  auto length = static_cast<std::size_t>(end - begin);
  std::memcpy(out, begin, length);
  return out + length;
}

// |value| times 100, rounded half away from zero; |value| below 2^23.
std::uint64_t RoundedCentis(float magnitude) {
  double scaled = static_cast<double>(magnitude) * 100.0;     // exact
  auto centis = static_cast<std::uint64_t>(scaled);           // the whole hundredths
  if (scaled - static_cast<double>(centis) >= 0.5) ++centis;  // the rest, exact as well
  return centis;
}

// The text of `centis` hundredths, "I.DD", ending just before `end`; returns its start.
char* CentisBefore(char* end, std::uint64_t centis) {
  end -= 2;
  std::memcpy(end, DigitPairs + 2 * (centis % 100), 2);
  *--end = '.';
  return DigitsBefore(end, centis / 100);
}

}  // namespace

char* WriteInteger(char* out, std::int64_t value) {
  char text[MaxIntegerChars];
  char* end = text + sizeof text;
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) magnitude = 0 - magnitude;
  char* begin = DigitsBefore(end, magnitude);
  if (value < 0) *--begin = '-';
  return CopyOut(out, begin, end);
}

char* WriteT3gCoordinate(char* out, float value) {
  char text[MaxCoordinateChars];
  char* end = text + sizeof text;
  char* begin;
  const float magnitude = std::fabs(value);
  if (magnitude < FirstWholeOnly) {
    auto whole = static_cast<std::uint32_t>(magnitude);
    if (static_cast<float>(whole) == magnitude) {
      begin = DigitsBefore(end, whole);
      if (whole != 0 && value < 0.0f) *--begin = '-';  // -0.0 is written "0"
    } else {
      begin = CentisBefore(end, RoundedCentis(magnitude));
      if (value < 0.0f) *--begin = '-';
    }
  } else if (magnitude < FirstBeyondInteger) {
    begin = DigitsBefore(end, static_cast<std::uint64_t>(magnitude));
    if (value < 0.0f) *--begin = '-';
  } else {
    if (!std::isfinite(value))
      throw std::domain_error("a value to be written is not a finite number");
    return std::to_chars(out, out + MaxCoordinateChars, value, std::chars_format::fixed, 0).ptr;
  }
  return CopyOut(out, begin, end);
}

char* WriteVrmlCoordinate(char* out, float value) {
  char text[MaxCoordinateChars];
  char* end = text + sizeof text;
  char* begin;
  const float magnitude = std::fabs(value);
  if (magnitude < FirstWholeOnly) {
    begin = CentisBefore(end, RoundedCentis(magnitude));
  } else if (magnitude < FirstBeyondInteger) {
    end -= 3;
    std::memcpy(end, ".00", 3);
    begin = DigitsBefore(end, static_cast<std::uint64_t>(magnitude));
    end += 3;
  } else {
    begin = text + 1;  // room for the sign
    end = std::to_chars(begin, text + sizeof text, magnitude, std::chars_format::fixed, 2).ptr;
  }
  if (std::signbit(value)) *--begin = '-';
  auto length = static_cast<std::size_t>(end - begin);
  if (length < VrmlCoordinateWidth) {
    std::memset(out, ' ', VrmlCoordinateWidth - length);
    out += VrmlCoordinateWidth - length;
  }
  return CopyOut(out, begin, end);
}

}  // namespace kivo
