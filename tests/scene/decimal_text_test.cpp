// The decimal writers give the same text as the long-double rounding they replace: on a table of
// hard values and on every float of whole ranges and a random sample of all others.

#include "scene/decimal_text.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

namespace kivo {
namespace {

// The writers as they were, kept here as the reference: rounding of the value times 100 in long
// double, where it is exact.
void ReferenceCentis(std::string& out, bool negative, long long centis) {
  if (negative) out.push_back('-');
  char buffer[24];
  out.append(buffer, std::to_chars(buffer, buffer + sizeof buffer, centis / 100).ptr);
  out.push_back('.');
  out.push_back(static_cast<char>('0' + centis % 100 / 10));
  out.push_back(static_cast<char>('0' + centis % 10));
}

std::string ReferenceT3gCoordinate(float value) {
  std::string out;
  if (std::trunc(value) == value) {
    if (value == 0.0f) return "0";
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, result.ptr);
  }
  long double centis = std::roundl(std::fabs(static_cast<long double>(value)) * 100.0L);
  ReferenceCentis(out, value < 0.0f, static_cast<long long>(centis));
  return out;
}

std::string ReferenceVrmlCoordinate(float value) {
  std::string number;
  if (std::signbit(value)) number.push_back('-');
  long double magnitude = std::fabs(static_cast<long double>(value));
  if (magnitude < 1.0e15L) {
    ReferenceCentis(number, false, static_cast<long long>(std::roundl(magnitude * 100.0L)));
  } else {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                std::chars_format::fixed, 2);
    number.append(buffer, result.ptr);
  }
  if (number.size() < 7) number.insert(0, 7 - number.size(), ' ');
  return number;
}

std::string T3gText(float value) {
  char buffer[MaxCoordinateChars];
  return std::string(buffer, WriteT3gCoordinate(buffer, value));
}

std::string VrmlText(float value) {
  char buffer[MaxCoordinateChars];
  return std::string(buffer, WriteVrmlCoordinate(buffer, value));
}

constexpr float FloatMax = std::numeric_limits<float>::max();

TEST(DecimalText, T3gCoordinatesOfHardValues) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {5.0f, "5"},
      {-3.0f, "-3"},
      {2.5f, "2.50"},
      {0.125f, "0.13"},  // an exact half rounds away from zero
      {-0.125f, "-0.13"},
      {0.375f, "0.38"},
      {0.005f, "0.00"},  // stored just below the half
      {1.005f, "1.00"},
      {2.675f, "2.67"},
      {0.995f, "1.00"},  // stored just above: the rounding carries into the whole part
      {99.995f, "100.00"},
      {9.995f, "9.99"},
      {-0.004f, "-0.00"},
      {std::numeric_limits<float>::denorm_min(), "0.00"},
      {-std::numeric_limits<float>::denorm_min(), "-0.00"},
      {2097151.875f, "2097151.88"},  // the largest floats with a half hundredth
      {-2097151.625f, "-2097151.63"},
      {4194303.75f, "4194303.75"},
      {9999.5f, "9999.50"},  // the last whole part of four digits, then the first of five
      {-9999.0f, "-9999"},
      {10000.25f, "10000.25"},
      {10000.0f, "10000"},
      {9999.995f, "10000.00"},  // stored above the half: the carry makes five digits
      {1234567.25f, "1234567.25"},
      {8388607.5f, "8388607.50"},  // the largest float with a fraction
      {8388607.0f, "8388607"},
      {8388608.0f, "8388608"},
      {1e30f, "1000000015047466219876688855040"},
      {18446742974197923840.0f, "18446742974197923840"},  // the last float below 2^64
      {18446744073709551616.0f, "18446744073709551616"},  // 2^64
      {-FloatMax, "-340282346638528859811704183484516925440"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(T3gText(c.value), c.text) << c.value;
    EXPECT_EQ(ReferenceT3gCoordinate(c.value), c.text) << c.value;
  }
}

TEST(DecimalText, VrmlCoordinatesOfHardValues) {
  struct Case {
    float value;
    const char* text;
  };
  const Case cases[] = {
      {0.0f, "   0.00"},
      {-0.0f, "  -0.00"},
      {5.0f, "   5.00"},
      {-0.004f, "  -0.00"},
      {0.125f, "   0.13"},
      {-0.125f, "  -0.13"},
      {0.005f, "   0.00"},
      {0.995f, "   1.00"},
      {99.995f, " 100.00"},
      {-99.5f, " -99.50"},
      {-999.5f, "-999.50"},
      {9999.99f, "9999.99"},
      {10000.0f, "10000.00"},
      {-0.5f, "  -0.50"},
      {1234.5f, "1234.50"},     // exactly seven characters
      {-1234.5f, "-1234.50"},   // eight, no blank before
      {12345.68f, "12345.68"},  // likewise
      {8388607.5f, "8388607.50"},
      {8388608.0f, "8388608.00"},
      {1e15f, "999999986991104.00"},
      {18446744073709551616.0f, "18446744073709551616.00"},
      {-FloatMax, "-340282346638528859811704183484516925440.00"},
      {std::numeric_limits<float>::infinity(), "    inf"},
      {-std::numeric_limits<float>::infinity(), "   -inf"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(VrmlText(c.value), c.text) << c.value;
    EXPECT_EQ(ReferenceVrmlCoordinate(c.value), c.text) << c.value;
  }
}

TEST(DecimalText, NonFiniteT3gCoordinatesAreRefused) {
  char buffer[MaxCoordinateChars];
  EXPECT_THROW(WriteT3gCoordinate(buffer, std::numeric_limits<float>::infinity()), NotFiniteError);
  EXPECT_THROW(WriteT3gCoordinate(buffer, -std::numeric_limits<float>::infinity()), NotFiniteError);
  EXPECT_THROW(WriteT3gCoordinate(buffer, std::numeric_limits<float>::quiet_NaN()), NotFiniteError);
}

TEST(DecimalText, Integers) {
  const std::int64_t cases[] = {0,
                                1,
                                -1,
                                9,
                                10,
                                99,
                                100,
                                -100,
                                12345,
                                -9999,
                                10000,
                                99999999,
                                100000000,
                                999999999,
                                1000000000,
                                2147483647,
                                std::numeric_limits<std::int64_t>::max(),
                                std::numeric_limits<std::int64_t>::min()};
  for (std::int64_t value : cases) {
    char buffer[MaxIntegerChars];
    EXPECT_EQ(std::string(buffer, WriteInteger(buffer, value)), std::to_string(value));
  }
}

// Compares both writers with the reference on one float; counts the differences and reports
// the first few.
class Comparison {
 public:
  void Check(float value) {
    char buffer[MaxCoordinateChars];
    if (std::isfinite(value)) {
      std::string_view t3g(buffer, WriteT3gCoordinate(buffer, value) - buffer);
      reference_ = ReferenceT3gCoordinate(value);
      if (t3g != reference_) Report("T3G", value, t3g);
    }
    std::string_view vrml(buffer, WriteVrmlCoordinate(buffer, value) - buffer);
    reference_ = ReferenceVrmlCoordinate(value);
    if (vrml != reference_) Report("VRML", value, vrml);
  }
  int Differences() const { return differences_; }

 private:
  void Report(const char* format, float value, std::string_view text) {
    if (++differences_ <= 10) {
      ADD_FAILURE() << format << " " << std::hexfloat << value << ": \"" << text
                    << "\", the reference gives \"" << reference_ << "\"";
    }
  }
  std::string reference_;
  int differences_ = 0;
};

// Every float whose bits lie in [first, last), with the negative ones too where asked.
void CheckEveryFloat(Comparison& comparison, std::uint32_t first, std::uint32_t last,
                     bool negativeToo = true) {
  for (std::uint32_t bits = first; bits < last; ++bits) {
    comparison.Check(std::bit_cast<float>(bits));
    if (negativeToo) comparison.Check(std::bit_cast<float>(bits | 0x80000000u));
  }
}

std::uint32_t Bits(float value) { return std::bit_cast<std::uint32_t>(value); }

TEST(DecimalText, SameTextAsTheReferenceOnWholeRangesOfFloats) {
  constexpr std::uint32_t Span = 1u << 20;
  Comparison comparison;
  CheckEveryFloat(comparison, 0, 1u << 16);  // zero and the smallest denormals
  CheckEveryFloat(comparison, Bits(0.005f) - (1u << 16), Bits(0.005f) + (1u << 16));
  // Where times 100 the value's lowest bit gets finer than a sum with one half can keep.
  CheckEveryFloat(comparison, Bits(4.7e-9f) - (1u << 16), Bits(4.7e-9f) + (1u << 16));
  CheckEveryFloat(comparison, Bits(1.0f), Bits(1.0f) + Span);
  // The whole binade of spacing 1/8, where every odd eighth is a half hundredth.
  CheckEveryFloat(comparison, Bits(1048576.0f), Bits(2097152.0f), false);
  CheckEveryFloat(comparison, Bits(8388608.0f) - Span, Bits(8388608.0f));        // spacing 1/2
  CheckEveryFloat(comparison, Bits(8388608.0f), Bits(8388608.0f) + (1u << 16));  // whole only
  EXPECT_EQ(comparison.Differences(), 0);
}

TEST(DecimalText, SameTextAsTheReferenceOnRandomFloats) {
  Comparison comparison;
  std::mt19937 random(20261222);
  // Any bit pattern at all, then values of the size the models hold, then the neighbours of
  // the halves (odd multiples of 1/8) that the rounding must tell apart.
  for (int i = 0; i < 2'000'000; ++i)
    comparison.Check(std::bit_cast<float>(static_cast<std::uint32_t>(random())));
  std::uniform_real_distribution<float> modelSize(-100000.0f, 100000.0f);
  for (int i = 0; i < 1'000'000; ++i) comparison.Check(modelSize(random));
  std::uniform_int_distribution<std::int32_t> eighths(-(1 << 24), 1 << 24);
  for (int i = 0; i < 250'000; ++i) {
    float half = static_cast<float>(eighths(random) | 1) / 8.0f;
    float below = std::nextafter(half, 0.0f);
    float above = std::nextafter(half, 2.0f * half);
    for (float value : {half, below, above, std::nextafter(below, 0.0f)}) comparison.Check(value);
  }
  EXPECT_EQ(comparison.Differences(), 0);
}

}  // namespace
}  // namespace kivo
