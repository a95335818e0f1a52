#pragma once
// What the keys, the mouse buttons, the pointer and the timer tick do to the scene, without any
// window: the main window turns its events into these calls. Every action applies to objects
// 1..LoadedCount in increasing order.

#include "viewer/app_state.h"

namespace kivo {

// The keys the main window acts on, told apart by the physical key (so letters and digits work
// in either case and with any keyboard layout).
enum class NavKey {
  Other,  // any key the main window ignores
  Backspace,
  Escape,
  Space,
  PageUp,
  PageDown,
  Left,
  Up,
  Right,
  Down,
  Digit0,  // the digits of the main keyboard, in order
  Digit1,
  Digit2,
  Digit3,
  Digit4,
  Digit5,
  Digit6,
  Digit7,
  Digit8,
  Digit9,
  M,
  W,
};

// What the window still has to do after a key changed the state.
enum class KeyOutcome {
  Nothing,
  CloseWindow,         // Esc
  ToggleTimer,         // Space
  ModificationDialog,  // M
  VrmlExport,          // W
};

enum class MouseButton { Left, Right, Middle, Other };

// Steps of the keys and buttons, with Shift not held / held.
inline constexpr int DepthStep = 5, DepthStepShifted = 50;
inline constexpr int TurnDegrees = 5, TurnDegreesShifted = 30;
inline constexpr int MoveStep = 10;
inline constexpr int ButtonDepthStep = 50, ButtonDepthStepShifted = 500;

// The key handler: changes the scene or the current object; Ctrl and Alt change nothing.
KeyOutcome ApplyKey(AppState& state, NavKey key, bool shift);

// A mouse button pressed over the view.
void ApplyMouseButton(Scene& scene, MouseButton button, bool shift);

// A pointer move to client position (x, y), with the window's outer size.
void ApplyPointerMove(ViewState& view, int x, int y, int outerWidth, int outerHeight);

// The work of one timer tick between switching the timer off and requesting the repaint: the
// pointer-driven move or turn of the current control mode.
void ApplyTick(AppState& state);

// Every object's depth := the current object's depth + step, the current object's depth read
// anew for every object (so the objects after it follow its new depth).
void TieDepthsToCurrentObject(Scene& scene, int step);

}  // namespace kivo
