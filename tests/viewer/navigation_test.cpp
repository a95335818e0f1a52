// Keys, mouse buttons, pointer moves and timer ticks applied to the scene.
#include "viewer/navigation.h"

#include <cmath>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "scene/load_object.h"
#include "scene/motion.h"
#include "scene/turns.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// One point at (1, 2, 3) and, when asked, motion group 5 moving it.
constexpr const char* PointFile = " 2 1 0 1 1 2 3\r\n";
// The group takes the point 10 along X, from 1 to 11, over its full course.
constexpr const char* PointWithGroup5 = " 2 1 0 1 1 2 3\r\n 3 5 10 0 0 1 1\r\n";
// Both groups move the same point, group 1 along X and group 2 along Y, so a test can see the two
// act together.
constexpr const char* PointWithGroups1And2 =
    " 2 1 0 1 1 2 3\r\n 3 1 10 0 0 1 1\r\n 3 2 0 10 0 1 1\r\n";

// Holds one state that the tests drive with keys, buttons, pointer moves and ticks. Results are
// read back through object 1 onwards as depths, places and first vertices.
class NavigationTest : public ::testing::Test {
 protected:
  // Loads the files as the viewer does: object n at Z = -800, the last one current.
  void Load(const std::vector<const char*>& files) {
    for (const char* bytes : files) {
      // The name is taken from the count before this load, so files in one scene differ. After a
      // state is reset the names start again at m0.t3g.
      AddObjectFromFile(state.Scene,
                        dir.Write("m" + std::to_string(state.Scene.LoadedCount) + ".t3g", bytes),
                        reporter);
    }
    // A failed ASSERT leaves only this helper, not the test that called it. A message here means
    // that a file was not read as the test expects.
    ASSERT_TRUE(reporter.messages.empty());
  }
  // depths[0] belongs to object 1. At least as many objects should be loaded as there are depths.
  void SetDepths(const std::vector<float>& depths) {
    for (size_t i = 0; i < depths.size(); ++i)
      state.Scene.Object(int(i) + 1).Translation.Z = depths[i];
  }
  std::vector<float> Depths() const {
    std::vector<float> depths;
    for (int n = 1; n <= state.Scene.LoadedCount; ++n)
      depths.push_back(state.Scene.Object(n).Translation.Z);
    return depths;
  }
  // The files used here hold a single point, so one vertex shows what happened to the whole
  // object. With no primitive, at() throws instead of reading past the end.
  Point3 Vertex(int n) const { return state.Scene.Object(n).Primitives.at(0).Vertices.at(0); }
  Point3 Place(int n) const { return state.Scene.Object(n).Translation; }

  test::TempDir dir;
  test::RecordingReporter reporter;
  AppState state;
};

struct DepthTieCase {
  const char* name;
  int current;
  std::vector<float> before;
  bool shift;
  bool mouse;  // right button instead of Page Down
  std::vector<float> after;
};

TEST_F(NavigationTest, PageDownAndRightButtonTieDepthsToTheCurrentObjectReadAnewEachTime) {
  // Objects are handled in order, and each gets the current object's depth at that moment plus the
  // step. With object 1 current at -800 and a step of 5, it goes to -795 and object 2 then reads
  // that and gets -790. With object 2 current at -900, object 1 gets -895, and object 2 still
  // reads its own -900 and gets -895 as well. The step is 5, or 50 with Shift; for the button 50,
  // or 500 with Shift.
  const std::vector<DepthTieCase> cases = {
      {"current first", 1, {-800, -900}, false, false, {-795, -790}},
      {"current second", 2, {-800, -900}, false, false, {-895, -895}},
      {"current middle", 2, {-800, -900, -1000}, false, false, {-895, -895, -890}},
      {"shift", 1, {-800, -900}, true, false, {-750, -700}},
      {"right button", 1, {-800, -900}, false, true, {-750, -700}},
      {"right button with shift", 1, {-800}, true, true, {-300}},
  };
  for (const DepthTieCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The fixture is made once for the whole test, so each case starts from an empty state of its
    // own.
    state = AppState{};
    Load(std::vector<const char*>(c.before.size(), PointFile));
    SetDepths(c.before);
    // Loading makes the last object current, so the case's choice has to be set after it.
    state.Scene.CurrentObject = c.current;
    if (c.mouse) {
      ApplyMouseButton(state.Scene, MouseButton::Right, c.shift);
    } else {
      EXPECT_EQ(ApplyKey(state, NavKey::PageDown, c.shift), KeyOutcome::Nothing);
    }
    EXPECT_EQ(Depths(), c.after);
  }
}

TEST_F(NavigationTest, PageUpAndLeftButtonMoveEveryObjectAway) {
  struct Case {
    const char* name;
    bool mouse;
    bool shift;
    float step;
  };
  for (const Case& c : std::vector<Case>{{"page up", false, false, 5},
                                         {"page up shift", false, true, 50},
                                         {"left button", true, false, 50},
                                         {"left button shift", true, true, 500}}) {
    SCOPED_TRACE(c.name);
    state = AppState{};
    Load({PointFile, PointFile});
    SetDepths({-800, -900});
    if (c.mouse) {
      ApplyMouseButton(state.Scene, MouseButton::Left, c.shift);
    } else {
      ApplyKey(state, NavKey::PageUp, c.shift);
    }
    // Moving away keeps the distances between objects, unlike moving nearer: a step of 5 takes
    // -800 and -900 to -805 and -905.
    EXPECT_EQ(Depths(), (std::vector<float>{-800 - c.step, -900 - c.step}));
  }
}

TEST_F(NavigationTest, MiddleButtonChangesNothing) {
  Load({PointFile});
  ApplyMouseButton(state.Scene, MouseButton::Middle, true);
  EXPECT_EQ(Place(1), (Point3{0, 0, -800}));
}

TEST_F(NavigationTest, ArrowKeysFollowTheControlMode) {
  // The scene's turns take radians, so the steps of 5 and 30 degrees are converted here.
  const double five = 5 * std::numbers::pi / 180, thirty = 30 * std::numbers::pi / 180;
  using Turn = void (*)(Scene&, int, double);
  struct Case {
    const char* name;
    ControlMode mode;
    NavKey key;
    bool shift;
    Point3 move;  // expected change of every Translation
    Turn turn;    // expected turn of every object, or none
    double angle;
  };
  // Shift enlarges a turn from 5 to 30 degrees but leaves a move at 10. In the two mouse modes the
  // arrows change nothing.
  const std::vector<Case> cases = {
      {"move left", ControlMode::KeyboardMove, NavKey::Left, false, {-10, 0, 0}, nullptr, 0},
      {"move right shift", ControlMode::KeyboardMove, NavKey::Right, true, {10, 0, 0}, nullptr, 0},
      {"move up", ControlMode::KeyboardMove, NavKey::Up, false, {0, 10, 0}, nullptr, 0},
      {"move down", ControlMode::KeyboardMove, NavKey::Down, false, {0, -10, 0}, nullptr, 0},
      {"turn left", ControlMode::KeyboardRotate, NavKey::Left, false, {}, RotateObjectZ, -five},
      {"turn left shift",
       ControlMode::KeyboardRotate,
       NavKey::Left,
       true,
       {},
       RotateObjectZ,
       -thirty},
      {"turn right", ControlMode::KeyboardRotate, NavKey::Right, false, {}, RotateObjectZ, five},
      {"turn up", ControlMode::KeyboardRotate, NavKey::Up, false, {}, RotateObjectX, five},
      {"turn down shift",
       ControlMode::KeyboardRotate,
       NavKey::Down,
       true,
       {},
       RotateObjectX,
       -thirty},
      {"mouse move ignores arrows", ControlMode::MouseMove, NavKey::Up, false, {}, nullptr, 0},
      {"mouse rotate ignores arrows", ControlMode::MouseRotate, NavKey::Left, true, {}, nullptr, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    state = AppState{};
    Load({PointFile, PointWithGroup5});
    state.Mode = c.mode;
    // A copy of the same start is turned directly with the scene's functions. Both sides then go
    // through the same arithmetic, so exact equality can be asked; without a turn the copy is
    // simply the untouched state.
    AppState expected = state;
    if (c.turn) {
      for (int n = 1; n <= 2; ++n) c.turn(expected.Scene, n, c.angle);
    }
    ApplyKey(state, c.key, c.shift);
    for (int n = 1; n <= 2; ++n) {
      const Point3 want{c.move.X, c.move.Y, -800 + c.move.Z};
      EXPECT_EQ(Place(n), want);
      EXPECT_EQ(Vertex(n), expected.Scene.Object(n).Primitives[0].Vertices[0]);
      // The object's axes have to turn with its vertices, or stay put with them when only the
      // place changes.
      for (int r = 0; r < 3; ++r)
        for (int k = 0; k < 3; ++k)
          EXPECT_EQ(state.Scene.Object(n).Axes[r][k], expected.Scene.Object(n).Axes[r][k]);
    }
    if (!c.turn) {
      // Compares with the numbers in the file itself, not with another state made by the program.
      EXPECT_EQ(Vertex(1), (Point3{1, 2, 3}));
    }
  }
}

TEST_F(NavigationTest, LeftArrowTurnsByMinusFiveDegreesInRadians) {
  // Turning a point on the X axis about Z by -5 degrees gives (cos a, -sin(-a)) for a =
  // -0.0872664626.
  Load({" 2 1 0 1 100 0 0\r\n"});
  ApplyKey(state, NavKey::Left, false);
  // The point should go to about (99.62, 8.72). An angle of 5 taken as radians would put X near
  // 28.4 instead.
  const double a = -0.0872664626;
  EXPECT_NEAR(Vertex(1).X, 100 * std::cos(a), 1e-4);
  EXPECT_NEAR(Vertex(1).Y, -100 * std::sin(a), 1e-4);
}

TEST_F(NavigationTest, ZeroStepsTheCurrentObjectAndWrapsToOne) {
  struct Case {
    int loaded;
    int current;
    int next;
  };
  // The last object wraps to the first, as 3 of 3 gives 1. With nothing loaded the number stays at
  // 1 and does not become 2.
  for (const Case& c : std::vector<Case>{{3, 3, 1}, {3, 1, 2}, {3, 2, 3}, {0, 1, 1}, {1, 1, 1}}) {
    SCOPED_TRACE(testing::Message() << c.loaded << " loaded, current " << c.current);
    state = AppState{};
    Load(std::vector<const char*>(c.loaded, PointFile));
    state.Scene.CurrentObject = c.current;
    ApplyKey(state, NavKey::Digit0, false);
    EXPECT_EQ(state.Scene.CurrentObject, c.next);
  }
}

TEST_F(NavigationTest, DigitStartsThatGroupOnlyWhereItExists) {
  Load({PointFile, PointWithGroup5});
  ApplyKey(state, NavKey::Digit5, false);
  // The digit is offered to both objects; the one without group 5 keeps its "absent" state instead
  // of gaining a motion.
  EXPECT_EQ(state.Scene.Object(1).MotionState[5], MotionAbsent);
  EXPECT_GT(state.Scene.Object(2).MotionState[5], MotionAtRest);
  // Ten steps take the moved vertex the whole way (+10 in X).
  for (int i = 0; i < DefaultStepCount; ++i) StepAllMotions(state.Scene);
  EXPECT_FLOAT_EQ(Vertex(2).X, 11.0f);
  EXPECT_EQ(Vertex(1), (Point3{1, 2, 3}));
}

TEST_F(NavigationTest, DigitWithShiftStillStartsTheGroup) {
  Load({PointWithGroup5});
  // For digits Shift makes no difference, unlike for the turning and depth keys.
  ApplyKey(state, NavKey::Digit5, true);
  EXPECT_GT(state.Scene.Object(1).MotionState[5], MotionAtRest);
}

TEST_F(NavigationTest, BackspaceStartsEveryGroupAndAgainSendsThemBack) {
  Load({PointWithGroups1And2, PointWithGroup5});
  ApplyKey(state, NavKey::Backspace, false);
  for (auto [n, g] : std::vector<std::pair<int, int>>{{1, 1}, {1, 2}, {2, 5}}) {
    EXPECT_GT(state.Scene.Object(n).MotionState[g], MotionAtRest) << n << "/" << g;
  }
  // Starting all groups leaves a group that the object does not have marked as absent.
  EXPECT_EQ(state.Scene.Object(2).MotionState[1], MotionAbsent);
  for (int i = 0; i < 4; ++i) StepAllMotions(state.Scene);
  ApplyKey(state, NavKey::Backspace, false);  // reversed after four steps: four steps bring it back
  // Four steps would be enough for the way back. The sixteen more show that the motion stops at
  // its start and does not run past it.
  for (int i = 0; i < 20; ++i) StepAllMotions(state.Scene);
  EXPECT_FLOAT_EQ(Vertex(1).X, 1.0f);
  EXPECT_FLOAT_EQ(Vertex(1).Y, 2.0f);
  EXPECT_FLOAT_EQ(Vertex(2).X, 1.0f);
}

TEST_F(NavigationTest, WithNoObjectNothingMovesAndNothingFails) {
  for (NavKey key : {NavKey::Backspace, NavKey::PageUp, NavKey::PageDown, NavKey::Left, NavKey::Up,
                     NavKey::Right, NavKey::Down, NavKey::Digit1, NavKey::Digit9}) {
    ApplyKey(state, key, false);
    ApplyKey(state, key, true);
  }
  ApplyMouseButton(state.Scene, MouseButton::Left, false);
  ApplyMouseButton(state.Scene, MouseButton::Right, true);
  // Rates other than zero, so that the ticks below have a movement to apply if there were an
  // object.
  state.View = {0.1, 0.1};
  for (ControlMode mode : {ControlMode::MouseMove, ControlMode::MouseRotate}) {
    state.Mode = mode;
    ApplyTick(state);
  }
  EXPECT_EQ(state.Scene.LoadedCount, 0);
  // Object 1 can be asked for even in an empty scene, where it is also the current number. Its
  // slot has to keep its default values, or the next file loaded there could start from changed
  // ones.
  EXPECT_EQ(state.Scene.Object(1).Translation, Point3{});
  EXPECT_TRUE(state.Scene.Object(1).Primitives.empty());
}

TEST_F(NavigationTest, KeysThatTheWindowHandlesAreReportedBack) {
  Load({PointFile});
  const std::vector<std::pair<NavKey, KeyOutcome>> cases = {
      {NavKey::Escape, KeyOutcome::CloseWindow},   {NavKey::Space, KeyOutcome::ToggleTimer},
      {NavKey::M, KeyOutcome::ModificationDialog}, {NavKey::W, KeyOutcome::VrmlExport},
      {NavKey::Other, KeyOutcome::Nothing},        {NavKey::Up, KeyOutcome::Nothing},
  };
  // The window acts on these outcomes; ApplyKey only names them. A key handled in the scene
  // itself, such as Up, gives Nothing.
  for (auto [key, outcome] : cases) EXPECT_EQ(ApplyKey(state, key, false), outcome);
}

TEST(PointerRatesTest, RatesFromTheOuterSize) {
  // The rate at the window's border, 9 degrees in radians.
  const double edge = std::numbers::pi / 20;
  struct Case {
    int x, y, width, height;
    double horizontal, vertical;
  };
  // A rate is the distance from the middle divided by the middle, times the edge rate; it is
  // positive to the left and above. At 800 by 600 the point (100, 400) gives 300/400 and -100/300
  // of the edge rate. The middle is a whole number, 397 for 795. Outside the window the rate grows
  // past the edge rate, and a size of 1, whose middle is 0, gives 0 instead of a division by zero.
  const std::vector<Case> cases = {
      {397, 283, 795, 567, 0, 0},    // the middle: 795 div 2, 567 div 2
      {0, 0, 795, 567, edge, edge},  // left and top edge
      {794, 566, 795, 567, -397.0 / 397 * edge, -283.0 / 283 * edge},
      {100, 400, 800, 600, 300.0 / 400 * edge, -100.0 / 300 * edge},
      {2000, -50, 795, 567, (397.0 - 2000) / 397 * edge, (283.0 + 50) / 283 * edge},  // outside
      {5, 5, 1, 1, 0, 0},  // no middle to measure from
  };
  for (const Case& c : cases) {
    ViewState view;
    ApplyPointerMove(view, c.x, c.y, c.width, c.height);
    EXPECT_DOUBLE_EQ(view.HorizontalRate, c.horizontal) << c.x << "," << c.y;
    EXPECT_DOUBLE_EQ(view.VerticalRate, c.vertical) << c.x << "," << c.y;
  }
}

TEST_F(NavigationTest, TickAppliesThePointerDrivenMode) {
  Load({PointFile, PointFile});
  // Pointer at the left edge in MouseMove: every object moves 100 * pi/20 to -X per tick.
  state.Mode = ControlMode::MouseMove;
  // 283 is the vertical middle of 567, so only the horizontal rate is set and Y has to stay at 0.
  ApplyPointerMove(state.View, 0, 283, 795, 567);
  ApplyTick(state);
  for (int n = 1; n <= 2; ++n) {
    EXPECT_NEAR(Place(n).X, -15.708, 1e-3);
    EXPECT_FLOAT_EQ(Place(n).Y, 0.0f);
  }
  // MouseRotate: about X by the vertical rate, then about Y by the horizontal one.
  state.Mode = ControlMode::MouseRotate;
  // The horizontal rate comes first, then the vertical one.
  state.View = {0.1, -0.2};
  AppState expected = state;
  // Turns about different axes give different results in a different order, so the expected state
  // has to turn about X before Y, as the tick does.
  for (int n = 1; n <= 2; ++n) {
    RotateObjectX(expected.Scene, n, -0.2);
    RotateObjectY(expected.Scene, n, 0.1);
  }
  ApplyTick(state);
  for (int n = 1; n <= 2; ++n)
    EXPECT_EQ(Vertex(n), expected.Scene.Object(n).Primitives[0].Vertices[0]);
  EXPECT_NEAR(Place(1).X, -15.708, 1e-3);  // rotating does not move
}

TEST_F(NavigationTest, TickDoesNothingWithTheRatesAtZeroOrInAKeyboardMode) {
  Load({PointFile});
  for (ControlMode mode : {ControlMode::MouseMove, ControlMode::MouseRotate}) {
    state.Mode = mode;
    // Zero rates stand for a pointer in the middle: the mouse modes then have nothing to apply.
    state.View = {};
    ApplyTick(state);
  }
  for (ControlMode mode : {ControlMode::KeyboardMove, ControlMode::KeyboardRotate}) {
    state.Mode = mode;
    // Here the rates are not zero, so it is the keyboard mode alone that keeps the tick from
    // moving or turning the object.
    state.View = {0.3, 0.3};
    ApplyTick(state);
  }
  EXPECT_EQ(Place(1), (Point3{0, 0, -800}));
  EXPECT_EQ(Vertex(1), (Point3{1, 2, 3}));
}

// A point that an X turn by +0.15 (a tick's turn) or +5 degrees (the Up key) would take beyond
// single precision, and one by -0.15 would not.
constexpr const char* NearTheEdge = " 2 1 0 1 0 3.3e38 2e38\r\n";

TEST_F(NavigationTest, ARefusedTurnOfAKeyIsAnErrorEveryTimeAndTurnsNothing) {
  // The first object could be turned by itself and the second cannot. Finding both unchanged shows
  // that a refusal of one leaves the whole scene unturned, not half of it.
  Load({PointFile, NearTheEdge});
  const AppState before = state;
  // Each key press is a new request, so the second one is refused aloud like the first, unlike the
  // repeated ticks in the next test.
  for (int press = 0; press < 2; ++press)
    EXPECT_THROW(ApplyKey(state, NavKey::Up, false), FloatRangeError);
  for (int n = 1; n <= 2; ++n)
    EXPECT_EQ(Vertex(n), before.Scene.Object(n).Primitives[0].Vertices[0]);
}

TEST_F(NavigationTest, ARefusedTurnOfTheTickIsSaidOnceUntilATurnGoesThrough) {
  Load({NearTheEdge});
  state.Mode = ControlMode::MouseRotate;
  const Point3 start = Vertex(1);
  // Y would become 3.3e38 cos 0.15 + 2e38 sin 0.15, about 3.56e38, beyond the largest float of
  // about 3.40e38. With -0.15 it is about 2.96e38 and fits.
  state.View = {0.0, 0.15};
  EXPECT_THROW(ApplyTick(state), FloatRangeError);
  EXPECT_NO_THROW(ApplyTick(state));  // the pointer still asks for it: not said again
  EXPECT_NO_THROW(ApplyTick(state));
  // Three refused ticks have left the point exactly where it was, the silent ones included.
  EXPECT_EQ(Vertex(1), start);

  // A turn that goes through also ends the silence, so a later refusal is reported again.
  state.View.VerticalRate = -0.15;  // the other way fits
  EXPECT_NO_THROW(ApplyTick(state));
  EXPECT_NE(Vertex(1), start);
  // The first tick undoes the turn just made and ends near the start, which fits. The second would
  // go beyond it, as at the beginning, and is refused.
  state.View.VerticalRate = 0.15;
  EXPECT_NO_THROW(ApplyTick(state));                // back again
  EXPECT_THROW(ApplyTick(state), FloatRangeError);  // and on: said again

  // The Y turn of the same tick still goes through when the X turn is refused.
  state.View.HorizontalRate = 0.1;
  // The vertical rate is still 0.15, whose refusal was just reported, so the tick throws nothing.
  // The point's X has been 0 so far, and a turn about Y brings part of its large Z into it.
  const Point3 before = Vertex(1);
  EXPECT_NO_THROW(ApplyTick(state));
  EXPECT_NE(Vertex(1).X, before.X);
}

}  // namespace
}  // namespace kivo
