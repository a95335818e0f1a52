#include "scene/t3g_numbers.h"

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(T3gNumbers, IntegerSyntax) {
  struct Case { const char* text; std::optional<std::int32_t> value; };
  const Case cases[] = {
      {"0", 0}, {"+7", 7}, {"-12", -12}, {"2147483647", 2147483647},
      {"-2147483648", INT32_MIN}, {"2147483648", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"2.5", std::nullopt}, {"1e3", std::nullopt}, {"-", std::nullopt}, {"", std::nullopt},
      {"12abc", std::nullopt}, {"$10", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseT3gInteger(c.text), c.value) << c.text;
}

TEST(T3gNumbers, RealSyntaxAndRange) {
  struct Case { const char* text; RealParse outcome; float value; };
  const Case cases[] = {
      {"1.5e2", RealParse::Ok, 150.0f},  {"-0.25", RealParse::Ok, -0.25f},
      {"+3", RealParse::Ok, 3.0f},       {"7.", RealParse::Ok, 7.0f},
      {"1E-2", RealParse::Ok, 0.01f},    {"1e+1", RealParse::Ok, 10.0f},
      {"1e-60", RealParse::Ok, 0.0f},    {"3.4028234e38", RealParse::Ok, FLT_MAX},
      {"1,5", RealParse::BadSyntax, 0},  {"1e", RealParse::BadSyntax, 0},
      {"abc", RealParse::BadSyntax, 0},  {"1.2.3", RealParse::BadSyntax, 0},
      {"-", RealParse::BadSyntax, 0},    {"nan", RealParse::BadSyntax, 0},
      {"inf", RealParse::BadSyntax, 0},  {"0x10", RealParse::BadSyntax, 0},
      {"3.5e38", RealParse::OutOfRange, 0}, {"-1e39", RealParse::OutOfRange, 0},
      {"1e400", RealParse::OutOfRange, 0},
  };
  for (const Case& c : cases) {
    float value = -99.0f;
    EXPECT_EQ(ParseT3gReal(c.text, &value), c.outcome) << c.text;
    if (c.outcome == RealParse::Ok) {
      EXPECT_EQ(value, c.value) << c.text;
    }
  }
}

TEST(T3gNumbers, RealAsDoubleKeepsDoubleRange) {
  double value = 0;
  EXPECT_EQ(ParseT3gRealAsDouble("1e300", &value), RealParse::Ok);
  EXPECT_EQ(value, 1e300);
  EXPECT_EQ(ParseT3gRealAsDouble("1e400", &value), RealParse::OutOfRange);
}

TEST(T3gNumbers, CoordinateFormat) {
  struct Case { float value; const char* text; };
  const Case cases[] = {
      {2.0f, "2"},          {-0.0f, "0"},        {0.0f, "0"},          {-3.0f, "-3"},
      {2.5f, "2.50"},       {0.125f, "0.13"},    {-0.125f, "-0.13"},   {-0.004f, "-0.00"},
      {0.004f, "0.00"},     {-12.25f, "-12.25"}, {1234.567f, "1234.57"},
      {16777216.0f, "16777216"}, {1e30f, "1000000015047466219876688855040"},
      {100000.5f, "100000.50"}, {3e-16f, "0.00"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCoordinate(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(T3gNumbers, TwoDecimalFormat) {
  struct Case { double value; const char* text; };
  const Case cases[] = {
      {5.0, "5.00"}, {0.0, "0.00"}, {-0.0, "0.00"}, {3e-16, "0.00"}, {-0.004, "-0.00"},
      {0.125, "0.13"}, {-2.675, "-2.67"}, {1e20, "100000000000000000000.00"},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendTwoDecimals(out, c.value);
    EXPECT_EQ(out, c.text) << c.value;
  }
}

TEST(T3gNumbers, NonFiniteValuesAreRefused) {
  std::string out;
  EXPECT_THROW(AppendCoordinate(out, INFINITY), std::domain_error);
  EXPECT_THROW(AppendTwoDecimals(out, NAN), std::domain_error);
}

}  // namespace
}  // namespace kivo
