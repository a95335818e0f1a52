// The general paths of the decimal writers, for every float (the short paths of models' values
// are inline in the header). Two decimals on integers: the value times 100 is worked out in
// double, where it is exact for every float below 2^23, so the whole hundredths and the rest are
// exact too and a half is seen as a half. This gives the same text as rounding in long double,
// without its slow library call.

#include "scene/decimal_text.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>

namespace kivo {
namespace {

using decimal_detail::DigitPairs;
using decimal_detail::EightDigits;
using decimal_detail::FirstWholeOnly;
using decimal_detail::RoundedCentis;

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

constexpr bool LittleEndian = std::endian::native == std::endian::little;
constexpr std::uint64_t EightDigitLimit = 100000000;

// `value` below 10^8 as decimal digits at `out`, no fewer than `least` (1..8); writes eight bytes
// and returns the end of the digits.
char* WriteEightDigitsAtMost(char* out, std::uint64_t value, int least) {
  std::uint64_t digits = EightDigits(value);
  int leadingZeros = std::min(std::countr_zero(digits) / 8, 8 - least);  // 8 when value is 0
  digits = (digits >> (8 * leadingZeros)) | 0x3030303030303030ULL;
  std::memcpy(out, &digits, 8);
  return out + (8 - leadingZeros);
}

// The decimal digits of `value` at `out`, written in place from their end; returns their end.
char* WriteDigits(char* out, std::uint64_t value) {
  if (LittleEndian && value < EightDigitLimit) {
    const decimal_detail::ShortDigits digits =
        decimal_detail::DigitsOf(static_cast<std::uint32_t>(value));
    std::memcpy(out, &digits.Text, 8);
    return out + digits.Count;
  }
  char* end = out + DigitCount(value);
  DigitsBefore(end, value);
  return end;
}

// `centis` hundredths as "I.DD" at `out`; returns the end.
char* WriteCentis(char* out, std::uint64_t centis) {
  if (LittleEndian && centis < EightDigitLimit) {
    // All the digits at once, then the last two moved up for the point.
    char* end = WriteEightDigitsAtMost(out, centis, 3);
    end[0] = end[-1];
    end[-1] = end[-2];
    end[-2] = '.';
    return end + 1;
  }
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

char* decimal_detail::WriteIntegerAnyValue(char* out, std::int64_t value) {
  auto magnitude = static_cast<std::uint64_t>(value);
  if (value < 0) magnitude = 0 - magnitude;
  return WriteDigits(WriteSign(out, value < 0), magnitude);
}

char* decimal_detail::WriteT3gCoordinateAnyValue(char* out, float value) {
  const float magnitude = std::fabs(value);
  if (magnitude < FirstWholeOnly) {
    auto whole = static_cast<std::uint32_t>(magnitude);
    if (static_cast<float>(whole) == magnitude)
      return WriteDigits(WriteSign(out, whole != 0 && value < 0.0f), whole);  // -0.0 is "0"
    return WriteCentis(WriteSign(out, value < 0.0f), RoundedCentis(magnitude));
  }
  if (magnitude < FirstBeyondInteger)
    return WriteDigits(WriteSign(out, value < 0.0f), static_cast<std::uint64_t>(magnitude));
  if (!std::isfinite(value)) throw NotFiniteError("a value to be written is not a finite number");
  return std::to_chars(out, out + MaxCoordinateChars, value, std::chars_format::fixed, 0).ptr;
}

char* decimal_detail::WriteVrmlCoordinateAnyValue(char* out, float value) {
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
