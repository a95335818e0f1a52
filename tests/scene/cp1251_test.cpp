// The one UTF-8 encoder of the program and the code page 1251 conversions built on it.

#include "scene/cp1251.h"

#include <gtest/gtest.h>

#include <string>

namespace kivo {
namespace {

struct EncodeCase {
  char32_t CodePoint;
  std::string Bytes;
};

TEST(AppendUtf8, WritesEachCodePointInTheShortestSequence) {
  const EncodeCase cases[] = {
      {0x00, std::string(1, '\0')},
      {0x41, "A"},
      {0x7F, "\x7F"},
      {0x80, "\xC2\x80"},        // the first of two bytes
      {0x416, "\xD0\x96"},       // Ж
      {0x7FF, "\xDF\xBF"},       // the last of two bytes
      {0x800, "\xE0\xA0\x80"},   // the first of three
      {0x2116, "\xE2\x84\x96"},  // №
      {0xFFFD, "\xEF\xBF\xBD"},
      {0xFFFF, "\xEF\xBF\xBF"},       // the last of three
      {0x10000, "\xF0\x90\x80\x80"},  // the first of four
      {0x1F600, "\xF0\x9F\x98\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF"},  // the last code point
      {0xD800, "\xEF\xBF\xBD"},        // surrogates are no characters
      {0xDFFF, "\xEF\xBF\xBD"},
      {0x110000, "\xEF\xBF\xBD"},  // beyond the code space
      {0xFFFFFFFF, "\xEF\xBF\xBD"},
  };
  for (const EncodeCase& c : cases) {
    std::string out = "x";
    AppendUtf8(out, c.CodePoint);
    EXPECT_EQ(out, "x" + c.Bytes) << "U+" << std::hex << static_cast<unsigned>(c.CodePoint);
  }
}

TEST(Cp1251, EveryDefinedByteGoesToUtf8AndBack) {
  for (int b = 0; b < 256; ++b) {
    const std::string byte(1, static_cast<char>(b));
    const std::string text = Cp1251ToUtf8(byte);
    if (b == 0x98) {
      EXPECT_EQ(text, "\xEF\xBF\xBD");  // the one byte the code page leaves undefined
      continue;
    }
    EXPECT_EQ(Utf8ToCp1251(text), byte) << "byte " << b;
  }
}

TEST(Cp1251, KnownCharactersBothWays) {
  const struct {
    const char* Bytes;
    const char* Text;
  } cases[] = {
      {"\xD4\xE0\xE9\xEB", "Файл"}, {"\xA8\xB8", "Ёё"}, {"\xB9", "№"}, {"\x88", "€"},
      {"\x96\x97", "–—"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Cp1251ToUtf8(c.Bytes), c.Text);
    EXPECT_EQ(Utf8ToCp1251(c.Text), c.Bytes);
  }
}

TEST(Cp1251, CharactersItLacksAndBrokenSequencesBecomeQuestionMarks) {
  EXPECT_EQ(Utf8ToCp1251("a\xF0\x9F\x98\x80z"), "a?z");  // a character outside the code page
  EXPECT_EQ(Utf8ToCp1251("a\xD0z"), "a?z");              // a sequence cut short
  EXPECT_EQ(Utf8ToCp1251("\xEF\xBF\xBD"), "?");          // U+FFFD has no byte
}

}  // namespace
}  // namespace kivo
