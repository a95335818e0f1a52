#pragma once
// The quick conversion of the short number forms, straight from the scanner's buffer: optional
// "-", digits, optionally one "." among them, seven bytes at most. Each returns where the number
// stopped, or nullptr when the text is not such a form; the scanner then takes the parser's way.
// Why the values are those of std::from_chars: see the overview in scene/t3g_scanner.cpp.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kivo::quick {

// Eight bytes at a time: the short forms read without a loop over their characters. Each needs
// WordBytes readable bytes at p and returns nullptr unless the whole number, the white space
// that ends it included, lies within those bytes.
inline constexpr std::ptrdiff_t WordBytes = 8;

namespace word {

constexpr std::uint64_t Bytes(std::uint8_t b) { return 0x0101010101010101ULL * b; }

inline std::uint64_t Load(const char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  if constexpr (std::endian::native == std::endian::big) w = __builtin_bswap64(w);
  return w;  // first character in the lowest byte
}

// Bit 7 of each byte set where that byte of `digits` (the text XOR "0000...") is not 0..9.
// Exact in every byte: the sum stays within its byte.
inline std::uint64_t NonDigits(std::uint64_t digits) {
  return (((digits & Bytes(0x7F)) + Bytes(0x76)) | digits) & Bytes(0x80);
}

// The value of digit values that end in the top byte, with zeros below the first.
inline std::uint32_t TopDigitsValue(std::uint64_t digits) {
  digits = digits * 10 + (digits >> 8);  // pairs of digits in every other byte
  std::uint64_t pairs = digits & 0x000000FF000000FFULL;
  std::uint64_t pairsAbove = (digits >> 16) & 0x000000FF000000FFULL;
  return static_cast<std::uint32_t>(
      (pairs * (100 + (1000000ULL << 32)) + pairsAbove * (1 + (10000ULL << 32))) >> 32);
}

// The double of m, made from its bits: 2^52 + m has m as its low mantissa bits. The same value
// as a conversion, but the conversion instruction also keeps the rest of the register it
// writes, which ties each number's conversion to the one before it.
inline double ExactDouble(std::uint32_t m) {
  return std::bit_cast<double>(0x4330000000000000ULL | m) - 4503599627370496.0;
}

// Bit 7 set in the lowest byte of `text` that is white space (0..32), and possibly in bytes
// above it; no bit below it. Bytes from 128 up are not white space.
inline std::uint64_t WhiteBytes(std::uint64_t text) {
  return (text - Bytes(33)) & ~text & Bytes(0x80);
}

}  // namespace word

// Reciprocals of 10^0..10^7 as the nearest doubles, positive and negative: the sign goes in
// with the same multiplication (rounding to nearest is symmetric, and 0 times -1 is -0).
inline constexpr double SignedInversePowersOfTen[2][8] = {
    {1.0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7},
    {-1.0, -1e-1, -1e-2, -1e-3, -1e-4, -1e-5, -1e-6, -1e-7},
};

// The shape of a short number, found from which of its bytes are not digits: one entry for each
// pattern of the bytes up to and including the white byte that ends the number.
struct alignas(64) NumberShape {
  // The bytes that must hold the sign and the ".", and what they must hold: "-" and ".". A
  // pattern not taken here asks for a bit outside the mask, which no text has.
  std::uint64_t CheckMask = 0;
  std::uint64_t CheckBytes = 1;
  // The digits before a "." move up one byte, onto it, next to the digits after it; then all
  // move up by Shift bits, the last digit to the top byte.
  std::uint64_t BeforeDot = 0;
  std::uint64_t LastDigits = 0;  // after the ".", or all digits when there is none
  double Scale = 0;              // signed 10^-decimals
  std::uint8_t Shift = 0;
  bool Negative = false;
  bool HasDot = false;
  // The same moves as byte shuffles, for the number's eight bytes in the low or in the high half
  // of sixteen: where each digit goes, 0x80 for the zeros in front of the first.
  std::array<std::uint8_t, 8> LowShuffle{};
  std::array<std::uint8_t, 8> HighShuffle{};
};

// Patterns taken: digits; "-" digits; digits "." digits; "-" digits "." digits; each with at
// least one digit, and at most seven bytes before the white byte. A "+" or a leading "." fails
// the check and takes the longer way.
constexpr NumberShape MakeShape(unsigned pattern) {
  NumberShape shape;
  if (pattern == 0) return shape;
  int length = std::bit_width(pattern) - 1;  // the highest bit is the white byte
  unsigned inside = pattern & ~(1u << length);
  bool sign = (inside & 1u) != 0;
  unsigned dots = inside & ~1u;
  if (length == 0 || length > 7 || std::popcount(dots) > 1) return shape;
  bool hasDot = dots != 0;
  int dot = hasDot ? std::countr_zero(dots) : length;
  int digitCount = length - static_cast<int>(sign) - static_cast<int>(hasDot);
  if (digitCount < 1) return shape;
  auto bytes = [](int from, int to) {  // bytes from..to-1
    std::uint64_t mask = 0;
    for (int i = from; i < to; ++i) mask |= std::uint64_t{0xFF} << (8 * i);
    return mask;
  };
  shape.CheckMask = (sign ? bytes(0, 1) : 0) | (hasDot ? bytes(dot, dot + 1) : 0);
  shape.CheckBytes =
      (sign ? std::uint64_t{'-'} : 0) | (hasDot ? std::uint64_t{'.'} << (8 * dot) : 0);
  int firstDigit = sign ? 1 : 0;
  shape.BeforeDot = hasDot ? bytes(firstDigit, dot) : 0;
  shape.LastDigits = hasDot ? bytes(dot + 1, length) : bytes(firstDigit, length);
  int decimals = hasDot ? length - dot - 1 : 0;
  shape.Scale = SignedInversePowersOfTen[sign ? 1 : 0][decimals];
  shape.Shift = static_cast<std::uint8_t>(8 * (8 - length));  // the last digit is at length - 1
  shape.Negative = sign;
  shape.HasDot = hasDot;
  std::array<int, 8> digitBytes{};
  int found = 0;
  for (int i = firstDigit; i < length; ++i) {
    if (!hasDot || i != dot) digitBytes[static_cast<std::size_t>(found++)] = i;
  }
  for (int j = 0; j < 8; ++j) {
    int from = j - (8 - digitCount);
    bool zero = from < 0;
    auto at = static_cast<std::size_t>(j);
    shape.LowShuffle[at] =
        zero ? 0x80 : static_cast<std::uint8_t>(digitBytes[static_cast<std::size_t>(from)]);
    shape.HighShuffle[at] =
        zero ? 0x80 : static_cast<std::uint8_t>(digitBytes[static_cast<std::size_t>(from)] + 8);
  }
  return shape;
}

inline constexpr auto NumberShapes = [] {
  std::array<NumberShape, 256> shapes{};
  for (unsigned pattern = 0; pattern < 256; ++pattern) shapes[pattern] = MakeShape(pattern);
  return shapes;
}();

// The value of a number of that shape whose bytes, and what follows, are `text`; false when the
// sign or the "." are not where the shape has them.
inline bool FitsShape(const NumberShape& shape, std::uint64_t text) {
  return (text & shape.CheckMask) == shape.CheckBytes;
}

// The value of a number whose bytes fit the shape.
inline float ShapedValue(const NumberShape& shape, std::uint64_t text) {
  std::uint64_t digits = text ^ word::Bytes('0');
  std::uint64_t top = (((digits & shape.BeforeDot) << 8) | (digits & shape.LastDigits))
                      << shape.Shift;
  return static_cast<float>(word::ExactDouble(word::TopDigitsValue(top)) * shape.Scale);
}

inline bool ShapedFloat(const NumberShape& shape, std::uint64_t text, float* value) {
  if (!FitsShape(shape, text)) return false;
  *value = ShapedValue(shape, text);
  return true;
}

// The common short forms ("-12.5", "186.99", "0", "-7") with p at the number's first byte and
// eight readable bytes there; nullptr for anything else. One table entry, chosen by which bytes
// are not digits, says where the sign, the "." and the digits are.
inline const char* ShortFloatWord(const char* p, float* value) {
  std::uint64_t text = word::Load(p);
  std::uint64_t white = word::WhiteBytes(text);
  if (white == 0) return nullptr;
  std::uint64_t upToWhite = white ^ (white - 1);  // every bit up to the first white byte's
  std::uint64_t nonDigits = word::NonDigits(text ^ word::Bytes('0')) & upToWhite;
  // Bit 7 of each byte gathered into one byte: bit i says byte i is no digit.
  unsigned pattern = static_cast<unsigned>(((nonDigits >> 7) * 0x0102040810204080ULL) >> 56);
  if (!ShapedFloat(NumberShapes[pattern], text, value)) return nullptr;
  // The end comes straight from the bytes, not from the table, so the next number can start
  // before this one's entry is even loaded.
  return p + std::countr_zero(white) / 8;
}

// Like ShortFloatWord, for "-" or no sign and digits only.
inline const char* ShortIntegerWord(const char* p, std::int32_t* value) {
  std::uint64_t text = word::Load(p);
  std::uint64_t white = word::WhiteBytes(text);
  if (white == 0) return nullptr;
  std::uint64_t digits = text ^ word::Bytes('0');
  std::uint64_t nonDigits = word::NonDigits(digits) & (white ^ (white - 1));
  unsigned pattern = static_cast<unsigned>(((nonDigits >> 7) * 0x0102040810204080ULL) >> 56);
  const NumberShape& shape = NumberShapes[pattern];
  if (shape.HasDot || (text & shape.CheckMask) != shape.CheckBytes) return nullptr;
  auto magnitude =
      static_cast<std::int32_t>(word::TopDigitsValue((digits & shape.LastDigits) << shape.Shift));
  *value = shape.Negative ? -magnitude : magnitude;
  return p + std::countr_zero(white) / 8;
}

// The entry points of the scanner: p at a byte that is not white space, with eight bytes readable
// there.
inline const char* RealWord(const char* p, float* value) { return ShortFloatWord(p, value); }
inline const char* IntWord(const char* p, std::int32_t* value) {
  // Most integers of a file (record types, kinds, counts) are one digit.
  unsigned digit = static_cast<unsigned char>(p[0]) - unsigned{'0'};
  if (digit <= 9 && static_cast<unsigned char>(p[1]) <= 32) {
    *value = static_cast<std::int32_t>(digit);
    return p + 1;
  }
  return ShortIntegerWord(p, value);
}

}  // namespace kivo::quick
