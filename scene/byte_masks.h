#pragma once
// Which of 64 bytes are white space, which are no digits and which end a line, one bit per byte
// (bit i for byte i). The number reader finds every number of a line from these at once instead of
// one number after the other. x86-64 always has SSE2, which compares 16 bytes in one step;
// elsewhere the same masks are worked out eight bytes at a time.

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivo::quick {

struct ByteMasks {
  std::uint64_t White = 0;     // bytes 0..32
  std::uint64_t NonDigit = 0;  // bytes other than "0".."9" (white space included)
  std::uint64_t LineEnd = 0;   // CR bytes
};

// The masks of the 64 bytes at p, which must all be readable, eight bytes at a time.
inline ByteMasks MasksOf64BytesPortable(const char* p) {
  ByteMasks masks;
  constexpr std::uint64_t low7 = 0x7F7F7F7F7F7F7F7FULL, high = 0x8080808080808080ULL;
  for (int i = 0; i < 8; ++i) {
    std::uint64_t text;
    std::memcpy(&text, p + 8 * i, sizeof text);
    if constexpr (std::endian::native == std::endian::big) text = __builtin_bswap64(text);
    // Bit 7 of a byte set when it is above 32, when it is no digit, when it is no CR; exact in
    // every byte, as no sum carries into the next byte.
    std::uint64_t above32 = (((text & low7) + 0x5F5F5F5F5F5F5F5FULL) | text) & high;
    std::uint64_t digits = text ^ 0x3030303030303030ULL;
    std::uint64_t nonDigit = (((digits & low7) + 0x7676767676767676ULL) | digits) & high;
    std::uint64_t crZero = text ^ 0x0D0D0D0D0D0D0D0DULL;
    std::uint64_t notCr = (((crZero & low7) + low7) | crZero) & high;
    auto gather = [](std::uint64_t bits) { return ((bits >> 7) * 0x0102040810204080ULL) >> 56; };
    masks.White |= (~gather(above32) & 0xFF) << (8 * i);
    masks.NonDigit |= gather(nonDigit) << (8 * i);
    masks.LineEnd |= (~gather(notCr) & 0xFF) << (8 * i);
  }
  return masks;
}

// The same, sixteen bytes at a time where the processor has SSE2.
inline ByteMasks MasksOf64Bytes(const char* p) {
#if defined(__SSE2__)
  ByteMasks masks;
  const __m128i space = _mm_set1_epi8(32);
  const __m128i zero = _mm_set1_epi8('0');
  const __m128i nine = _mm_set1_epi8(9);
  const __m128i cr = _mm_set1_epi8('\r');
  auto bits = [](__m128i flags) {
    return static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(flags)));
  };
#pragma GCC unroll 4  // constant shifts, and the four loads side by side
  for (int i = 0; i < 4; ++i) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    // Unsigned comparisons by way of the minimum: x <= 32, and x - '0' <= 9.
    __m128i white = _mm_cmpeq_epi8(_mm_min_epu8(bytes, space), bytes);
    __m128i digitValue = _mm_sub_epi8(bytes, zero);
    __m128i digit = _mm_cmpeq_epi8(_mm_min_epu8(digitValue, nine), digitValue);
    masks.White |= bits(white) << (16 * i);
    masks.NonDigit |= (~bits(digit) & 0xFFFF) << (16 * i);
    masks.LineEnd |= bits(_mm_cmpeq_epi8(bytes, cr)) << (16 * i);
  }
  return masks;
#else
  return MasksOf64BytesPortable(p);
#endif
}

}  // namespace kivo::quick
