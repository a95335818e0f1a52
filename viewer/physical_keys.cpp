// Maps a key's XKB key code to the digit, W or M that sits at its place on the keyboard.
#include "viewer/physical_keys.h"

namespace kivo {
namespace {
// evdev scan codes (linux/input-event-codes.h) of the keys we act on.
constexpr std::uint32_t EvdevKey1 = 2;  // KEY_1 .. KEY_9 are 2 .. 10, KEY_0 is 11
constexpr std::uint32_t EvdevKey0 = 11;
constexpr std::uint32_t EvdevKeyW = 17;
constexpr std::uint32_t EvdevKeyM = 50;
constexpr std::uint32_t XkbOffset = 8;
}  // namespace

NavKey DigitOrLetterFromKeyCode(std::uint32_t xkbKeyCode) {
  if (xkbKeyCode < XkbOffset) return NavKey::Other;
  const std::uint32_t scan = xkbKeyCode - XkbOffset;
  if (scan >= EvdevKey1 && scan < EvdevKey1 + 9) {
    return static_cast<NavKey>(static_cast<int>(NavKey::Digit1) +
                               static_cast<int>(scan - EvdevKey1));
  }
  switch (scan) {
    case EvdevKey0: return NavKey::Digit0;
    case EvdevKeyW: return NavKey::W;
    case EvdevKeyM: return NavKey::M;
    default: return NavKey::Other;
  }
}

}  // namespace kivo
