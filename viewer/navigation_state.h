#pragma once
// What the pointer and the arrow keys do in the main window, and the pointer's turn rates.

namespace kivo {

// What the pointer or the arrow keys move, numbered as the command line and the control mode
// dialog's buttons count them.
enum class ControlMode { MouseMove = 1, MouseRotate = 2, KeyboardMove = 3, KeyboardRotate = 4 };

inline constexpr ControlMode StartControlMode = ControlMode::KeyboardRotate;

// Written by pointer moves, read by every timer tick; both 0 when the main window is created.
struct ViewState {
  double HorizontalRate = 0.0;  // radians about Y per tick (rotate), x100 distance along -X (move)
  double VerticalRate = 0.0;    // radians about X per tick (rotate), x100 distance along +Y (move)
  // A tick's turn was refused and the error shown; the refusals of the ticks after it, which the
  // pointer keeps asking for, are not shown again until a tick's turns go through.
  bool TickTurnRefused = false;
};

}  // namespace kivo
