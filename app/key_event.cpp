// Turns a Qt key press into the NavKey the main window acts on, digits and letters by their
// place on the keyboard.
#include "app/key_event.h"

#include "viewer/physical_keys.h"

namespace kivo {
namespace {

NavKey FromQtKey(int key, Qt::KeyboardModifiers modifiers) {
  switch (key) {
    case Qt::Key_Backspace: return NavKey::Backspace;
    case Qt::Key_Escape: return NavKey::Escape;
    case Qt::Key_Space: return NavKey::Space;
    case Qt::Key_PageUp: return NavKey::PageUp;
    case Qt::Key_PageDown: return NavKey::PageDown;
    case Qt::Key_Left: return NavKey::Left;
    case Qt::Key_Up: return NavKey::Up;
    case Qt::Key_Right: return NavKey::Right;
    case Qt::Key_Down: return NavKey::Down;
    default: break;
  }
  if (key >= Qt::Key_0 && key <= Qt::Key_9 && !(modifiers & Qt::KeypadModifier)) {
    return static_cast<NavKey>(static_cast<int>(NavKey::Digit0) + (key - Qt::Key_0));
  }
  if (key == Qt::Key_M) return NavKey::M;
  if (key == Qt::Key_W) return NavKey::W;
  return NavKey::Other;
}

bool IsDigitOrLetter(NavKey key) {
  return (key >= NavKey::Digit0 && key <= NavKey::Digit9) || key == NavKey::M || key == NavKey::W;
}

}  // namespace

NavKey NavKeyFromEvent(const QKeyEvent& event) {
  const NavKey byQtKey = FromQtKey(event.key(), event.modifiers());
  if (event.nativeScanCode() == 0) return byQtKey;  // synthetic events and platforms without one
  const NavKey byPlace = DigitOrLetterFromKeyCode(event.nativeScanCode());
  if (byPlace != NavKey::Other) return byPlace;
  // A key in another place that only the layout makes a digit or M or W is not one of ours.
  return IsDigitOrLetter(byQtKey) ? NavKey::Other : byQtKey;
}

}  // namespace kivo
