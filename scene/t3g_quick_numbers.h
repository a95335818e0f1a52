#pragma once
// The quick conversion of the common short number forms, shared by the number parser and the
// scanner (which converts straight from its buffer). Each reads the longest number form at the
// start of [p, end) and returns where it stopped, or nullptr when the text is not a form it
// handles exactly; the caller then takes the full path.

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kivo::quick {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Exactness limits: a whole number below MantissaLimit and a power of ten up to 10^MaxPower are
// exact in the type, so one correctly rounded division gives the nearest value of the decimal
// text, the same result as the full conversion.
template <typename Real>
struct Limits;
template <>
struct Limits<float> {
  static constexpr std::uint64_t MantissaLimit = 1ULL << 24;
  static constexpr int MaxPower = 10;
};
template <>
struct Limits<double> {
  static constexpr std::uint64_t MantissaLimit = 1ULL << 53;
  static constexpr int MaxPower = 22;
};

template <typename Real>
inline constexpr auto PowersOfTen = [] {
  std::array<Real, Limits<Real>::MaxPower + 1> powers{};
  Real power = 1;
  for (auto& entry : powers) {
    entry = power;
    power *= 10;
  }
  return powers;
}();

// Optional sign, digits, optionally "." and digits, at least one digit in all ("12", "-0.25",
// "7.", ".5"). No exponent: a text with one stops at the "E" and its caller falls back.
template <typename Real>
inline const char* RealPrefix(const char* p, const char* end, Real* value) {
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  std::uint64_t mantissa = 0;
  const char* digitsStart = p;
  for (; p != end && IsDigit(*p); ++p) {
    mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
    if (mantissa >= Limits<Real>::MantissaLimit) return nullptr;
  }
  bool anyDigit = p != digitsStart;
  int decimals = 0;
  if (p != end && *p == '.') {
    for (++p; p != end && IsDigit(*p); ++p) {
      if (decimals == Limits<Real>::MaxPower) return nullptr;
      ++decimals;
      mantissa = mantissa * 10 + static_cast<unsigned>(*p - '0');
      if (mantissa >= Limits<Real>::MantissaLimit) return nullptr;
    }
    anyDigit = anyDigit || decimals > 0;
  }
  if (!anyDigit) return nullptr;
  Real result = static_cast<Real>(mantissa);
  if (decimals > 0) result /= PowersOfTen<Real>[static_cast<std::size_t>(decimals)];
  *value = negative ? -result : result;
  return p;
}

// Optional sign and one to nine digits (always within the 32-bit range).
inline const char* IntegerPrefix(const char* p, const char* end, std::int32_t* value) {
  bool negative = false;
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  const char* digitsStart = p;
  std::int32_t result = 0;
  for (; p != end && IsDigit(*p); ++p) {
    if (p - digitsStart == 9) return nullptr;
    result = result * 10 + (*p - '0');
  }
  if (p == digitsStart) return nullptr;
  *value = negative ? -result : result;
  return p;
}

// Eight bytes at a time: the common number forms read without a loop over their characters.
// Both need a sign or not at p and WordBytes readable bytes after it, and return nullptr unless
// the whole number, the white space that ends it included, lies within those bytes.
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

// The value of `count` (1..8) digit values held in the low bytes, first digit lowest.
inline std::uint32_t TopDigitsValue(std::uint64_t digits);
inline std::uint32_t DigitsValue(std::uint64_t digits, int count) {
  return TopDigitsValue(digits << (8 * (8 - count)));  // leading zeros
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

// The low `count` bytes (0..7) set.
inline std::uint64_t LowBytes(int count) { return (1ULL << (8 * count)) - 1; }

}  // namespace word

// Reciprocals of 10^0..10^7 as the nearest doubles, positive and negative: the sign goes in
// with the same multiplication (rounding to nearest is symmetric, and 0 times -1 is -0).
inline constexpr double SignedInversePowersOfTen[2][8] = {
    {1.0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7},
    {-1.0, -1e-1, -1e-2, -1e-3, -1e-4, -1e-5, -1e-6, -1e-7},
};

// The value of `length` (1..7) bytes of `text` (first byte lowest) that hold digits, optionally
// with one "." among them, or false when they hold anything else.
//
// With at most seven digits, mantissa m < 10^7 and k <= 7 decimals, m * 10^-k in double lies
// within 2^-52 (relative) of the exact m / 10^k, while no such quotient lies closer than 2^-41
// to a midpoint between two floats (nor on one). So rounding that product to float gives the
// nearest float of the text, as a division would, at the cost of a multiplication.
inline bool FloatDigits(std::uint64_t text, int length, bool negative, float* value) {
  std::uint64_t digits = text ^ word::Bytes('0');
  std::uint64_t nonDigits = word::NonDigits(digits) & word::LowBytes(length);
  int decimals = 0;
  int count = length;
  if (nonDigits != 0) {
    // One "." and digits around it; anything else takes the full path.
    int dot = std::countr_zero(nonDigits) / 8;
    if ((nonDigits & (nonDigits - 1)) != 0 || ((text >> (8 * dot)) & 0xFF) != '.' || length == 1)
      return false;
    decimals = length - dot - 1;
    count = length - 1;
    std::uint64_t whole = digits & word::LowBytes(dot);
    std::uint64_t fraction = (digits >> (8 * (dot + 1))) & word::LowBytes(decimals);
    digits = whole | (fraction << (8 * dot));
  }
  std::uint32_t mantissa = word::DigitsValue(digits, count);
  const double scale = SignedInversePowersOfTen[negative][static_cast<std::size_t>(decimals)];
  *value = static_cast<float>(static_cast<double>(mantissa) * scale);
  return true;
}

// Digits, optionally "." and digits, then white space, all within the eight bytes after the sign.
inline const char* FloatWord(const char* p, float* value) {
  // Signs come in no predictable order, so they are handled without a branch.
  bool negative = *p == '-';
  p += static_cast<int>(negative) | static_cast<int>(*p == '+');
  std::uint64_t text = word::Load(p);
  // Where the number ends is found first and straight from the bytes, so the next number can be
  // started while this one's value is still being worked out.
  std::uint64_t white = word::WhiteBytes(text);
  if (white == 0) return nullptr;
  int length = std::countr_zero(white) / 8;
  if (length == 0 || !FloatDigits(text, length, negative, value)) return nullptr;
  return p + length;
}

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
// eight readable bytes there; nullptr for anything else. The same value as FloatWord, found
// with far fewer steps: one table entry, chosen by which bytes are not digits, says where the
// sign, the "." and the digits are.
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

// Optional sign and one to seven digits, then white space, all within eight bytes.
inline const char* IntegerWord(const char* p, std::int32_t* value) {
  bool negative = *p == '-';
  p += static_cast<int>(negative) | static_cast<int>(*p == '+');
  std::uint64_t text = word::Load(p);
  std::uint64_t white = word::WhiteBytes(text);
  if (white == 0) return nullptr;
  int count = std::countr_zero(white) / 8;
  std::uint64_t digits = text ^ word::Bytes('0');
  if (count == 0 || (word::NonDigits(digits) & word::LowBytes(count)) != 0) return nullptr;
  const char* stop = p + count;
  auto result = static_cast<std::int32_t>(word::DigitsValue(digits, count));
  *value = (result ^ -static_cast<std::int32_t>(negative)) + static_cast<std::int32_t>(negative);
  return stop;
}

// The two word-at-a-time paths in turn: p at a byte that is not white space, with a sign and
// eight bytes after it readable.
inline const char* RealWord(const char* p, float* value) {
  const char* stop = ShortFloatWord(p, value);
  return stop ? stop : FloatWord(p, value);
}
inline const char* IntWord(const char* p, std::int32_t* value) {
  // Most integers of a file (record types, kinds, counts) are one digit.
  unsigned digit = static_cast<unsigned char>(p[0]) - unsigned{'0'};
  if (digit <= 9 && static_cast<unsigned char>(p[1]) <= 32) {
    *value = static_cast<std::int32_t>(digit);
    return p + 1;
  }
  const char* stop = ShortIntegerWord(p, value);
  return stop ? stop : IntegerWord(p, value);
}

}  // namespace kivo::quick
