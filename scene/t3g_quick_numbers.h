#pragma once
// The quick conversion of the common short number forms, shared by the number parser and the
// scanner (which converts straight from its buffer). Each reads the longest number form at the
// start of [p, end) and returns where it stopped, or nullptr when the text is not a form it
// handles exactly; the caller then takes the full path.

#include <array>
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>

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
inline std::uint32_t DigitsValue(std::uint64_t digits, int count) {
  digits <<= 8 * (8 - count);  // leading zeros
  digits = digits * 10 + (digits >> 8);  // pairs of digits in every other byte
  std::uint64_t pairs = digits & 0x000000FF000000FFULL;
  std::uint64_t pairsAbove = (digits >> 16) & 0x000000FF000000FFULL;
  return static_cast<std::uint32_t>((pairs * (100 + (1000000ULL << 32)) + pairsAbove * (1 + (10000ULL << 32))) >> 32);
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

// Digits, optionally "." and digits, then white space, all within eight bytes.
//
// With at most seven digits, mantissa m < 10^7 and k <= 7 decimals, m * 10^-k in double lies
// within 2^-52 (relative) of the exact m / 10^k, while no such quotient lies closer than 2^-41
// to a midpoint between two floats (nor on one). So rounding that product to float gives the
// nearest float of the text, as a division would, at the cost of a multiplication.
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
  if (length == 0) return nullptr;
  std::uint64_t digits = text ^ word::Bytes('0');
  std::uint64_t nonDigits = word::NonDigits(digits) & word::LowBytes(length);
  int decimals = 0;
  int count = length;
  if (nonDigits != 0) {
    // One "." and digits around it; anything else takes the full path.
    int dot = std::countr_zero(nonDigits) / 8;
    if ((nonDigits & (nonDigits - 1)) != 0 || p[dot] != '.' || length == 1) return nullptr;
    decimals = length - dot - 1;
    count = length - 1;
    std::uint64_t whole = digits & word::LowBytes(dot);
    std::uint64_t fraction = (digits >> (8 * (dot + 1))) & word::LowBytes(decimals);
    digits = whole | (fraction << (8 * dot));
  }
  std::uint32_t mantissa = word::DigitsValue(digits, count);
  const double scale = SignedInversePowersOfTen[negative][static_cast<std::size_t>(decimals)];
  *value = static_cast<float>(static_cast<double>(mantissa) * scale);
  return p + length;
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

}  // namespace kivo::quick
