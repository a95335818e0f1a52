// Tests of the comparison of ASCII text in either case: extensions and tags, and no folding of
// the letters of code page 1251.
#include "scene/ascii_case.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(AsciiCase, EndsAndStartsInEitherCaseOnlyForAToZ) {
  struct Case {
    const char* text;
    const char* lowered;
    bool ends;
  };
  const Case cases[] = {
      {"cube.t3g", ".t3g", true},    {"CUBE.T3G", ".t3g", true},
      {"cube.T3g", ".t3g", true},    {"cube.t3", ".t3g", false},
      {"t3g", ".t3g", false},        {".t3g", ".t3g", true},
      {"x.gltf", ".glb", false},     {"", "", true},
      {"page.\xC0", ".\xE0", false},  // А and а of code page 1251 are not folded
  };
  for (const Case& c : cases) EXPECT_EQ(EndsWithIgnoringCase(c.text, c.lowered), c.ends) << c.text;
  EXPECT_TRUE(StartsWithIgnoringCase("/SCRIPT>", "/script"));
  EXPECT_TRUE(StartsWithIgnoringCase("/ScRiPt", "/script"));
  EXPECT_FALSE(StartsWithIgnoringCase("/scrip", "/script"));
}

}  // namespace
}  // namespace kivo
