// Tests of the digit and letter keys found by their place on the keyboard.
#include "viewer/physical_keys.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

TEST(PhysicalKeysTest, DigitsAndLettersByTheirPlaceOnTheKeyboard) {
  // XKB key codes: the main keyboard's 1..9 and 0 are 10..19, W is 25, M is 58.
  const std::vector<std::pair<std::uint32_t, NavKey>> cases = {
      {10, NavKey::Digit1}, {14, NavKey::Digit5}, {18, NavKey::Digit9}, {19, NavKey::Digit0},
      {25, NavKey::W},      {58, NavKey::M},      {24, NavKey::Other},  // Q
      {57, NavKey::Other},                                              // N
      {87, NavKey::Other},                                              // the number pad's 1
      {90, NavKey::Other},                                              // the number pad's 0
      {0, NavKey::Other},   {7, NavKey::Other},   {9, NavKey::Other},   // Esc is no digit
  };
  for (auto [code, key] : cases) EXPECT_EQ(DigitOrLetterFromKeyCode(code), key) << code;
}

}  // namespace
}  // namespace kivo
