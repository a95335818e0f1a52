// Tests of the number decoder: the pairs and the one-by-one path give the parser's values.
#include "scene/number_decoding.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/t3g_numbers.h"

namespace kivo::quick {
namespace {

// Texts of every shape the quick reading takes: each length, sign and place of the ".", with
// digits that reach every byte's extremes.
std::vector<std::string> ShapedTexts() {
  std::vector<std::string> texts;
  const char* digitRuns[] = {"0",   "9",    "1",     "09",    "90",     "123",
                             "999", "4567", "00001", "98765", "765432", "9999999"};
  for (const char* run : digitRuns) {
    std::string digits = run;
    for (const char* sign : {"", "-"}) {
      for (std::size_t dot = 0; dot <= digits.size(); ++dot) {
        std::string text = sign + digits.substr(0, dot) + "." + digits.substr(dot);
        // A "." first is taken the longer way, as the sign's place.
        if (text.size() <= 7 && text[0] != '.') texts.push_back(text);
      }
      std::string whole = sign + digits;
      if (whole.size() <= 7) texts.push_back(whole);
    }
  }
  return texts;
}

// Both ways of working out the values give what the number parser gives, bit for bit, for any
// count of numbers (pairs and an odd one left over).
TEST(NumberDecoding, PairsAndOneByOneGiveTheParsersValues) {
  std::vector<std::string> texts = ShapedTexts();
  std::vector<std::string> buffers;  // each text, its white space and room for an eight-byte load
  for (const std::string& text : texts) buffers.push_back(text + std::string(16, ' '));
  std::vector<std::uint64_t> foundTexts;
  std::vector<const NumberShape*> foundShapes;
  std::vector<float> expected;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    std::uint64_t white = word::WhiteBytes(word::Load(buffers[i].data()));
    std::uint64_t nonDigits =
        word::NonDigits(word::Load(buffers[i].data()) ^ word::Bytes('0')) & (white ^ (white - 1));
    unsigned pattern = static_cast<unsigned>(((nonDigits >> 7) * 0x0102040810204080ULL) >> 56);
    ASSERT_TRUE(FitsShape(NumberShapes[pattern], word::Load(buffers[i].data()))) << texts[i];
    foundTexts.push_back(word::Load(buffers[i].data()));
    foundShapes.push_back(&NumberShapes[pattern]);
    float value = 0;
    ASSERT_EQ(ParseT3gReal(texts[i], &value), RealParse::Ok) << texts[i];
    expected.push_back(value);
  }
  std::vector<Decoder> decoders = {DecodeOneByOne};
  if (CanDecodeInPairs()) decoders.push_back(DecodeInPairs);
  for (Decoder decode : decoders) {
    for (std::size_t count : {std::size_t{1}, std::size_t{2}, std::size_t{5}, FoundNumbers::Most}) {
      for (std::size_t first = 0; first + count <= foundTexts.size(); first += count) {
        FoundNumbers found;
        for (std::size_t i = 0; i < count; ++i) {
          found.Texts[i] = foundTexts[first + i];
          found.Shapes[i] = foundShapes[first + i];
        }
        std::vector<float> out(count);
        decode(found, count, out.data());
        for (std::size_t i = 0; i < count; ++i) {
          ASSERT_EQ(std::bit_cast<std::uint32_t>(out[i]),
                    std::bit_cast<std::uint32_t>(expected[first + i]))
              << texts[first + i] << (decode == DecodeOneByOne ? " one by one" : " in pairs");
        }
      }
    }
  }
}

}  // namespace
}  // namespace kivo::quick
