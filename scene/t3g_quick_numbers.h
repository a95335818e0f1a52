#pragma once
// The quick conversion of the common short number forms, shared by the number parser and the
// scanner (which converts straight from its buffer). Each reads the longest number form at the
// start of [p, end) and returns where it stopped, or nullptr when the text is not a form it
// handles exactly; the caller then takes the full path.

#include <array>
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

}  // namespace kivo::quick
