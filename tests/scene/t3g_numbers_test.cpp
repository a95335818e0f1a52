// The T3G number reader and writers: syntax, rounding, ranges and the refusal of non-finite values.

#include "scene/t3g_numbers.h"

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "scene/decimal_text.h"

namespace kivo {
namespace {

// A vertex coordinate as the save writes it: a whole value as an integer (-0.0 as "0"), any
// other value with exactly two decimals rounded half away from zero on the exact stored value
// ("0.13" for 0.125, "-0.00").
void AppendCoordinate(std::string& out, float value) {
  // The buffer is not zero-terminated by this helper; the result of the write tells append where
  // the text ends. The write runs before append, so a value that makes it throw leaves the string
  // untouched.
  char buffer[MaxCoordinateChars];
  out.append(buffer, WriteT3gCoordinate(buffer, value));
}

TEST(T3gNumbers, IntegerSyntax) {
  struct Case {
    const char* text;
    std::optional<std::int32_t> value;
  };
  // The two ends of the 32-bit range are not symmetric: 2147483648 is refused while -2147483648 is
  // read. Twenty nines exceed 64 bits too, so a wider accumulator that wrapped around would show
  // up here.
  const Case cases[] = {
      {"0", 0},
      {"+7", 7},
      {"-12", -12},
      {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN},
      {"2147483648", std::nullopt},
      {"99999999999999999999", std::nullopt},
      {"2.5", std::nullopt},
      {"1e3", std::nullopt},
      {"-", std::nullopt},
      {"", std::nullopt},
      {"12abc", std::nullopt},
      {"$10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseT3gInteger(c.text), c.value) << c.text;
}

TEST(T3gNumbers, RealSyntaxAndRange) {
  struct Case {
    const char* text;
    RealParse outcome;
    float value;
  };
  // Only overflow is a range error. 1e-60 is too small for a float and reads as 0 with Ok, while
  // 3.5e38 lies above FLT_MAX. 1e400 does not fit a double either and must give the same outcome.
  const Case cases[] = {
      {"1.5e2", RealParse::Ok, 150.0f},     {"-0.25", RealParse::Ok, -0.25f},
      {"+3", RealParse::Ok, 3.0f},          {"7.", RealParse::Ok, 7.0f},
      {"1E-2", RealParse::Ok, 0.01f},       {"1e+1", RealParse::Ok, 10.0f},
      {"1e-60", RealParse::Ok, 0.0f},       {"3.4028234e38", RealParse::Ok, FLT_MAX},
      {"1,5", RealParse::BadSyntax, 0},     {"1e", RealParse::BadSyntax, 0},
      {"abc", RealParse::BadSyntax, 0},     {"1.2.3", RealParse::BadSyntax, 0},
      {"-", RealParse::BadSyntax, 0},       {"nan", RealParse::BadSyntax, 0},
      {"inf", RealParse::BadSyntax, 0},     {"0x10", RealParse::BadSyntax, 0},
      {"3.5e38", RealParse::OutOfRange, 0}, {"-1e39", RealParse::OutOfRange, 0},
      {"1e400", RealParse::OutOfRange, 0},
  };
  for (const Case& c : cases) {
    // No row expects -99, so a parse that reports Ok without storing a value fails the comparison
    // below.
    float value = -99.0f;
    EXPECT_EQ(ParseT3gReal(c.text, &value), c.outcome) << c.text;
    if (c.outcome == RealParse::Ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(T3gNumbers, RealAsDoubleKeepsDoubleRange) {
  double value = 0;
  // 1e300 is far beyond float, so this fails if the double reader goes through a float on its way.
  EXPECT_EQ(ParseT3gRealAsDouble("1e300", &value), RealParse::Ok);
  EXPECT_EQ(value, 1e300);
  EXPECT_EQ(ParseT3gRealAsDouble("1e400", &value), RealParse::OutOfRange);
}

// Every real must read to the nearest value, bit for bit, whichever way the reader takes: short
// decimal forms, the edges of exact whole numbers and powers of ten, long digit runs, signs.
template <typename Real>
void ExpectNearestValues(RealParse (*parse)(std::string_view, Real*)) {
  // 16777217 is 2^24 + 1, halfway between two floats, and must round to the even neighbour
  // 16777216; as a double it is exact. 9007199254740993 is 2^53 + 1 and puts the same question to
  // double.
  std::vector<std::string> texts = {
      "0",
      "-0",
      "+0",
      "-0.00",
      "0.",
      ".5",
      "-.5",
      "7.",
      "00000000000000000001.5",
      "16777215",
      "16777216",
      "16777217",
      "-16777217",
      "1677721.5",
      "167772.17",
      "0.1",
      "0.2",
      "0.3",
      "0.7",
      "3.14159265",
      "0.0000000001",
      "1.0000000001",
      "0.00000000001",
      "9007199254740991",
      "9007199254740993",
      "0.1000000000000000000001",
      "1234567.891",
      "33554431.5",
      "123456789012345678901234567890",
      "1e10",
      "2.5E-3",
  };
  // Digits come from the absolute value and the sign is added separately: -5 / 100 is 0 and would
  // lose the minus. For centis = -5 the parts are 0, 0 and 5, giving "-0.05".
  for (int centis = -100000; centis <= 100000; centis += 7) {
    std::string text = std::to_string(std::abs(centis) / 100) + "." +
                       std::to_string(std::abs(centis) % 100 / 10) +
                       std::to_string(std::abs(centis) % 10);
    texts.push_back((centis < 0 ? "-" : "") + text);
  }
  for (const std::string& text : texts) {
    std::string_view digits = text;
    // from_chars takes no leading plus, so only the reference reading drops it; the parser under
    // test still gets the full text.
    if (digits.front() == '+') digits.remove_prefix(1);
    Real expected{};
    auto result = std::from_chars(digits.data(), digits.data() + digits.size(), expected);
    ASSERT_EQ(result.ec, std::errc()) << text;
    if (result.ptr != digits.data() + digits.size()) {
      // from_chars wants a digit before "."; the file syntax does not.
      std::string padded = (digits.front() == '-' ? "-0" : "0") +
                           std::string(digits.substr(digits.front() == '-' ? 1 : 0));
      std::from_chars(padded.data(), padded.data() + padded.size(), expected);
    }
    Real value{};
    ASSERT_EQ(parse(text, &value), RealParse::Ok) << text;
    using Bits = std::conditional_t<sizeof(Real) == 4, std::uint32_t, std::uint64_t>;
    // Comparing bits tells -0.0 from 0.0, which == treats as equal, so "-0" and "-0.00" must keep
    // their sign.
    EXPECT_EQ(std::bit_cast<Bits>(value), std::bit_cast<Bits>(expected)) << text;
  }
}

TEST(T3gNumbers, RealsReadToTheNearestValue) {
  ExpectNearestValues<float>(ParseT3gReal);
  ExpectNearestValues<double>(ParseT3gRealAsDouble);
}

TEST(T3gNumbers, CoordinateFormat) {
  struct Case {
    float value;
    const char* text;
  };
  // The whole-number test comes before rounding: -0.0 is whole and loses its sign, but -0.004 is
  // not and stays "-0.00".
  const Case cases[] = {
      {2.0f, "2"},
      {-0.0f, "0"},
      {0.0f, "0"},
      {-3.0f, "-3"},
      {2.5f, "2.50"},
      {0.125f, "0.13"},
      {-0.125f, "-0.13"},
      {-0.004f, "-0.00"},
      {0.004f, "0.00"},
      {-12.25f, "-12.25"},
      {1234.567f, "1234.57"},
      {16777216.0f, "16777216"},
      {1e30f, "1000000015047466219876688855040"},
      {100000.5f, "100000.50"},
      {3e-16f, "0.00"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCoordinate(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(T3gNumbers, TwoDecimalFormat) {
  struct Case {
    double value;
    const char* text;
  };
  // Unlike coordinates, whole values keep their decimals here. The double nearest -2.675 is
  // slightly smaller in magnitude, so it gives "-2.67", whereas 0.125 is an exact tie and rounds
  // away from zero to "0.13".
  const Case cases[] = {
      {5.0, "5.00"},     {0.0, "0.00"},   {-0.0, "0.00"},    {3e-16, "0.00"},
      {-0.004, "-0.00"}, {0.125, "0.13"}, {-2.675, "-2.67"}, {1e20, "100000000000000000000.00"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendTwoDecimals(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(T3gNumbers, NonFiniteValuesAreRefused) {
  std::string out;
  // The reader rejects "inf" and "nan" as bad syntax, so writing such a value must throw rather
  // than produce text that cannot be read back.
  EXPECT_THROW(AppendCoordinate(out, INFINITY), NotFiniteError);
  EXPECT_THROW(AppendTwoDecimals(out, NAN), NotFiniteError);
}

}  // namespace
}  // namespace kivo
