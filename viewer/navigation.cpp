// What the keys, the mouse buttons, the pointer and the timer tick do to the scene.
#include "viewer/navigation.h"

#include <numbers>
#include <optional>

#include "scene/motion.h"
#include "scene/turns.h"

namespace kivo {
namespace {

template <typename Action>
void ForEveryObject(Scene& scene, Action action) {
  // Objects are numbered from 1. An empty scene runs nothing, and the second bound keeps n within
  // MaxObjects whatever LoadedCount says.
  for (int n = 1; n <= scene.LoadedCount && n <= MaxObjects; ++n) action(n);
}

// Single + number is worked out in double and stored back as Single.
float Shifted(float value, double by) {
  return static_cast<float>(static_cast<double>(value) + by);
}

double DegreesToRadians(int degrees) { return degrees * std::numbers::pi / 180.0; }

void MoveEvery(Scene& scene, double dx, double dy, double dz) {
  ForEveryObject(scene, [&](int n) {
    Point3& t = scene.Object(n).Translation;
    t.X = Shifted(t.X, dx);
    t.Y = Shifted(t.Y, dy);
    t.Z = Shifted(t.Z, dz);
  });
}

// All loaded objects or none: a turn that would overflow throws FloatRangeError.
void TurnEvery(Scene& scene, TurnAxis axis, double angle) { RotateEveryObject(scene, axis, angle); }

void ArrowKey(AppState& state, NavKey key, bool shift) {
  Scene& scene = state.Scene;
  if (state.Mode == ControlMode::KeyboardMove) {
    switch (key) {
      case NavKey::Left: MoveEvery(scene, -MoveStep, 0, 0); break;
      case NavKey::Right: MoveEvery(scene, MoveStep, 0, 0); break;
      case NavKey::Up: MoveEvery(scene, 0, MoveStep, 0); break;
      case NavKey::Down: MoveEvery(scene, 0, -MoveStep, 0); break;
      default: break;
    }
  } else if (state.Mode == ControlMode::KeyboardRotate) {
    const double angle = DegreesToRadians(shift ? TurnDegreesShifted : TurnDegrees);
    switch (key) {
      case NavKey::Left: TurnEvery(scene, TurnAxis::Z, -angle); break;
      case NavKey::Right: TurnEvery(scene, TurnAxis::Z, angle); break;
      case NavKey::Up: TurnEvery(scene, TurnAxis::X, angle); break;
      case NavKey::Down: TurnEvery(scene, TurnAxis::X, -angle); break;
      default: break;
    }
  }
}

void StartOrReverseAllGroups(Scene& scene) {
  ForEveryObject(scene, [&](int n) {
    for (int g = 1; g <= MaxGroupNumber; ++g) {
      // Groups whose state is below MotionAtRest are skipped here; the digit keys call
      // ReverseMotion without this test.
      if (scene.Object(n).MotionState[g] >= MotionAtRest) ReverseMotion(scene, n, g);
    }
  });
}

void NextCurrentObject(Scene& scene) {
  scene.CurrentObject = scene.CurrentObject + 1;
  // Wraps past the last object: with 3 loaded, 3 becomes 4 and then 1. With none loaded the result
  // is 1 as well.
  if (scene.CurrentObject > scene.LoadedCount) scene.CurrentObject = 1;
}

}  // namespace

void TieDepthsToCurrentObject(Scene& scene, int step) {
  // CurrentObject is always 1..100 in the viewer; anything else has no depth to follow.
  if (!decltype(scene.SceneTable)::Contains(scene.CurrentObject)) return;
  // The current object's depth changes during the loop. With depths 0, -100, -300, object 2
  // current and step 5, objects 1 and 2 get -95, then object 3 gets -90.
  ForEveryObject(scene, [&](int n) {
    scene.Object(n).Translation.Z = Shifted(scene.Object(scene.CurrentObject).Translation.Z, step);
  });
}

KeyOutcome ApplyKey(AppState& state, NavKey key, bool shift) {
  Scene& scene = state.Scene;
  switch (key) {
    case NavKey::Backspace: StartOrReverseAllGroups(scene); return KeyOutcome::Nothing;
    case NavKey::Escape: return KeyOutcome::CloseWindow;
    case NavKey::Space: return KeyOutcome::ToggleTimer;
    case NavKey::PageUp:
      MoveEvery(scene, 0, 0, -(shift ? DepthStepShifted : DepthStep));
      return KeyOutcome::Nothing;
    case NavKey::PageDown:
      TieDepthsToCurrentObject(scene, shift ? DepthStepShifted : DepthStep);
      return KeyOutcome::Nothing;
    case NavKey::Left:
    case NavKey::Up:
    case NavKey::Right:
    case NavKey::Down: ArrowKey(state, key, shift); return KeyOutcome::Nothing;
    case NavKey::Digit0: NextCurrentObject(scene); return KeyOutcome::Nothing;
    case NavKey::Digit1:
    case NavKey::Digit2:
    case NavKey::Digit3:
    case NavKey::Digit4:
    case NavKey::Digit5:
    case NavKey::Digit6:
    case NavKey::Digit7:
    case NavKey::Digit8:
    case NavKey::Digit9: {
      const int group = static_cast<int>(key) - static_cast<int>(NavKey::Digit0);
      ForEveryObject(scene, [&](int n) { ReverseMotion(scene, n, group); });
      return KeyOutcome::Nothing;
    }
    case NavKey::M: return KeyOutcome::ModificationDialog;
    case NavKey::W: return KeyOutcome::VrmlExport;
    case NavKey::Other: return KeyOutcome::Nothing;
  }
  return KeyOutcome::Nothing;
}

void ApplyMouseButton(Scene& scene, MouseButton button, bool shift) {
  const int step = shift ? ButtonDepthStepShifted : ButtonDepthStep;
  switch (button) {
    case MouseButton::Left: MoveEvery(scene, 0, 0, -step); break;
    case MouseButton::Right: TieDepthsToCurrentObject(scene, step); break;
    case MouseButton::Middle:
    case MouseButton::Other: break;
  }
}

namespace {
// ((size div 2) - position) / (size div 2) * pi / 20: 0 at the middle, pi/20 at the near edge.
double PointerRate(int position, int outerSize) {
  const int half = outerSize / 2;
  // A window narrower than 2 pixels has no middle to measure from; the scene then stands still
  // rather than the rate dividing by zero.
  if (half == 0) return 0.0;
  // The cast comes before the division, which would otherwise drop the fraction. With size 800 and
  // position 600 this is -200 / 400, so -pi/40.
  return static_cast<double>(half - position) / half * std::numbers::pi / 20.0;
}
}  // namespace

void ApplyPointerMove(ViewState& view, int x, int y, int outerWidth, int outerHeight) {
  view.HorizontalRate = PointerRate(x, outerWidth);
  view.VerticalRate = PointerRate(y, outerHeight);
}

void ApplyTick(AppState& state) {
  Scene& scene = state.Scene;
  const ViewState& view = state.View;
  if (state.Mode == ControlMode::MouseMove) {
    MoveEvery(scene, -100.0 * view.HorizontalRate, 100.0 * view.VerticalRate, 0);
  }
  if (state.Mode == ControlMode::MouseRotate) {
    // Each turn on its own: a refused one leaves the other to go through.
    std::optional<FloatRangeError> refused;
    auto turn = [&](TurnAxis axis, double rate) {
      if (rate == 0.0) return;
      try {
        TurnEvery(scene, axis, rate);
      } catch (const FloatRangeError& error) {
        if (!refused) refused = error;
      }
    };
    turn(TurnAxis::X, view.VerticalRate);
    turn(TurnAxis::Y, view.HorizontalRate);
    const bool shownBefore = state.View.TickTurnRefused;
    state.View.TickTurnRefused = refused.has_value();
    // Said once, not every 100 ms while the pointer stays where it is.
    if (refused && !shownBefore) throw *refused;
  } else {
    state.View.TickTurnRefused = false;
  }
}

}  // namespace kivo
