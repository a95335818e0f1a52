#pragma once
// What the pointer and the arrow keys do in the main window, and the pointer's turn rates.

namespace kivo {

// Exactly one flag is true.
struct ControlMode {
  bool MouseMove = false;
  bool MouseRotate = false;
  bool KeyboardMove = false;
  bool KeyboardRotate = true;  // the mode at start

  // Modes by the numbers of the command line and the control mode dialog's order.
  enum Choice {
    ChooseMouseMove = 1,
    ChooseMouseRotate = 2,
    ChooseKeyboardMove = 3,
    ChooseKeyboardRotate = 4
  };
  void Select(Choice choice) {
    MouseMove = choice == ChooseMouseMove;
    MouseRotate = choice == ChooseMouseRotate;
    KeyboardMove = choice == ChooseKeyboardMove;
    KeyboardRotate = choice == ChooseKeyboardRotate;
  }
  bool operator==(const ControlMode&) const = default;
};

// Written by pointer moves, read by every timer tick; both 0 when the main window is created.
struct ViewState {
  double HorizontalRate = 0.0;  // radians about Y per tick (rotate), x100 distance along -X (move)
  double VerticalRate = 0.0;    // radians about X per tick (rotate), x100 distance along +Y (move)
  // A tick's turn was refused and the error shown; the refusals of the ticks after it, which the
  // pointer keeps asking for, are not shown again until a tick's turns go through.
  bool TickTurnRefused = false;
};

}  // namespace kivo
