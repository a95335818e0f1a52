// Tests of the dialogs' number texts, read and written with "." whatever the locale.
#include "viewer/dialog_numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

namespace kivo {
namespace {

// Runs tables of literal cases through the dialogs' two conversions, text to an optional float and
// float to text. The parse table pairs a text with the float it gives, or with no value where the
// text has to be refused; the format table pins the exact characters written. The last test chains
// the two, so a number put into an edit has to come back as the same float.
struct ParseCase {
  const char* text;
  std::optional<float> value;
};

TEST(ParseDialogReal, AcceptsTheDialogSyntaxAndNothingElse) {
  const ParseCase cases[] = {
      {"0", 0.0f},
      {"12.5", 12.5f},
      {"  12.5", 12.5f},
      {"1e3", 1000.0f},
      {".", 0.0f},
      {"-1", -1.0f},
      {"+2", 2.0f},
      {"1.", 1.0f},
      {".5", 0.5f},
      {"-.5e1", -5.0f},
      {"1E-2", 0.01f},
      {"+.", 0.0f},
      {"1000", 1000.0f},
      {"0.37", 0.37f},
      {"1e-50", 0.0f},
      {"  -3", -3.0f},
      {"1,5", std::nullopt},
      {"", std::nullopt},
      {"-", std::nullopt},
      {"1e", std::nullopt},
      {"12abc", std::nullopt},
      {"12.5 ", std::nullopt},
      {"   ", std::nullopt},
      {"  -", std::nullopt},
      {"e5", std::nullopt},
      {"1e+", std::nullopt},
      {"--1", std::nullopt},
      {"1..2", std::nullopt},
      {"0x10", std::nullopt},
      {"inf", std::nullopt},
      {"nan", std::nullopt},
      {"\t1", std::nullopt},
      {"1 2", std::nullopt},
      {"- 1", std::nullopt},
      // Too large for a float: refused rather than kept as an infinity.
      {"1e39", std::nullopt},
      {"-4e38", std::nullopt},
  };
  for (const ParseCase& c : cases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\"");
    std::optional<float> parsed = ParseDialogReal(c.text);
    // Stops this test when one side has a value and the other has none, so the dereference of the
    // parsed value below is reached only when it holds one.
    ASSERT_EQ(parsed.has_value(), c.value.has_value());
    if (c.value) {
      EXPECT_EQ(*parsed, *c.value);
    }
  }
}

TEST(ParseDialogReal, KeepsTheSignOfZero) {
  // 0.0 and -0.0 compare equal, so the table above cannot notice a lost sign; signbit can.
  EXPECT_TRUE(std::signbit(*ParseDialogReal("-.")));
  EXPECT_TRUE(std::signbit(*ParseDialogReal("-0")));
}

struct FormatCase {
  float value;
  const char* text;
};

// A negative zero is written as plain "0", though the parser keeps its sign. The exponent form has
// a capital E and no plus sign, as in "1.00000002725642E16".
TEST(FormatDialogReal, WritesTheGeneralFormatWithAPoint) {
  const FormatCase cases[] = {
      {0.0f, "0"},
      {-0.0f, "0"},
      {1000.0f, "1000"},
      {-1.0f, "-1"},
      {50.0f, "50"},
      {0.5f, "0.5"},
      {12.5f, "12.5"},
      {0.03125f, "0.03125"},
      {0.1f, "0.100000001490116"},  // the float's own value, to 15 digits
      {-0.37f, "-0.370000004768372"},
      {99999.99f, "99999.9921875"},
      {0.0001f, "0.0000999999974737875"},  // still fixed: at least 0.00001
      {1e-5f, "9.99999974737875E-6"},      // just below 0.00001 as a float
      {1e-6f, "9.99999997475243E-7"},
      {123456789012345.0f, "123456788103168"},
      {1e15f, "999999986991104"},  // 15 digits before the point: still fixed
      {1e16f, "1.00000002725642E16"},
      {1e20f, "1.00000002004088E20"},
      {-3.4e38f, "-3.39999995214436E38"},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(FormatDialogReal(c.value), c.text);
  }
}

// Nine significant digits are enough to identify a float and the writer gives up to fifteen, so
// exact equality can be asked, even of 1e-45f, which becomes the smallest subnormal.
TEST(FormatDialogReal, ReadsBackAsTheSameFloat) {
  const float values[] = {0.1f,
                          -0.37f,
                          1e-5f,
                          1e-6f,
                          1e-38f,
                          1e-45f,
                          3.4e38f,
                          1e16f,
                          1000.5f,
                          7.0e-3f,
                          65536.25f,
                          std::numeric_limits<float>::max(),
                          std::numeric_limits<float>::min(),
                          1.0f / 3.0f};
  for (float value : values) {
    SCOPED_TRACE(value);
    std::optional<float> back = ParseDialogReal(FormatDialogReal(value));
    ASSERT_TRUE(back.has_value()) << FormatDialogReal(value);
    EXPECT_EQ(*back, value);
  }
}

}  // namespace
}  // namespace kivo
