#pragma once
// Letter and digit keys by where they sit on the keyboard, not by the character the layout gives,
// so W, M and the digits act alike in upper and lower case and with a Russian layout.

#include <cstdint>

#include "viewer/navigation.h"

namespace kivo {

// The key of an XKB key code (the evdev scan code + 8, as X11 and Wayland report it) among the
// main keyboard's digits, M and W; NavKey::Other for every other key (the number pad's digits
// included).
NavKey DigitOrLetterFromKeyCode(std::uint32_t xkbKeyCode);

}  // namespace kivo
