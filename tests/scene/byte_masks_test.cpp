// Tests of the scanner's byte masks: the SIMD and the portable path against a byte-by-byte count.
#include "scene/byte_masks.h"

#include <cstdint>
#include <string>

#include <gtest/gtest.h>

namespace kivo::quick {
namespace {

ByteMasks MasksByteByByte(const std::string& bytes) {
  ByteMasks masks;
  for (int i = 0; i < 64; ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and wrongly pass the c <= 32
    // test.
    auto c = static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
    std::uint64_t bit = 1ULL << i;
    if (c <= 32) masks.White |= bit;
    if (c < '0' || c > '9') masks.NonDigit |= bit;
    if (c == '\r') masks.LineEnd |= bit;
  }
  return masks;
}

// Every byte value at every place of the window, with neighbours that could carry into it.
TEST(ByteMasks, EveryByteAtEveryPlace) {
  for (int value = 0; value < 256; ++value) {
    // Sets the step between neighbours, shift * 37 modulo 256: 0 repeats one value throughout,
    // while 1 with value 250 gives 250, 31, 68.
    for (int shift = 0; shift < 64; ++shift) {
      std::string bytes(64, '\0');
      for (int i = 0; i < 64; ++i)
        bytes[static_cast<std::size_t>(i)] = static_cast<char>((value + i * shift * 37) & 0xFF);
      ByteMasks expected = MasksByteByByte(bytes);
      for (ByteMasks masks : {MasksOf64Bytes(bytes.data()), MasksOf64BytesPortable(bytes.data())}) {
        ASSERT_EQ(masks.White, expected.White) << value << " " << shift;
        ASSERT_EQ(masks.NonDigit, expected.NonDigit) << value << " " << shift;
        ASSERT_EQ(masks.LineEnd, expected.LineEnd) << value << " " << shift;
      }
    }
  }
}

}  // namespace
}  // namespace kivo::quick
