// Tests of the turns about the object's axes: direction, the axes themselves, and returns.
#include "scene/turns.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <string>
#include <vector>

namespace kivo {
namespace {

// Checks that a turn, its angle given in radians, moves an object's vertices and the rows of its
// Axes alike, leaves its translation alone, and either goes through whole or changes nothing. Most
// tests put one vertex into a scene, turn it, and compare the result with worked coordinates or
// with a snapshot taken beforehand. A refusal is expected as a FloatRangeError whose text names
// the reason or the object. The last test turns all objects in one call, where one refusal must
// hold back the others.
constexpr double QuarterTurn = std::numbers::pi / 2;
using TurnFunction = void (*)(Scene&, int, double);

// The translation is nonzero on purpose: a turn that also swung the object's position about the
// scene's origin would alter {1, 2, -800}, which an object standing at the origin could not show.
Scene OnePointScene(Point3 point) {
  Scene scene;
  scene.LoadedCount = 1;
  scene.Object(1).Primitives = {{1, KindPoints, 0, {point}}};
  scene.Object(1).Translation = {1, 2, -800};
  return scene;
}

void ExpectNear(const Point3& actual, const Point3& expected, float tolerance) {
  EXPECT_NEAR(actual.X, expected.X, tolerance);
  EXPECT_NEAR(actual.Y, expected.Y, tolerance);
  EXPECT_NEAR(actual.Z, expected.Z, tolerance);
}

TEST(RotateObject, QuarterTurnsAreClockwiseSeenFromThePositiveEnd) {
  struct Case {
    const char* name;
    TurnFunction turn;
    Point3 from, to;
  } cases[] = {
      {"X", RotateObjectX, {0, 1, 0}, {0, 0, -1}}, {"X", RotateObjectX, {0, 0, 1}, {0, 1, 0}},
      {"X", RotateObjectX, {7, 0, 0}, {7, 0, 0}},  {"Y", RotateObjectY, {1, 0, 0}, {0, 0, 1}},
      {"Y", RotateObjectY, {0, 0, 1}, {-1, 0, 0}}, {"Y", RotateObjectY, {0, 7, 0}, {0, 7, 0}},
      {"Z", RotateObjectZ, {1, 0, 0}, {0, -1, 0}}, {"Z", RotateObjectZ, {0, 1, 0}, {1, 0, 0}},
      {"Z", RotateObjectZ, {0, 0, 7}, {0, 0, 7}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene = OnePointScene(c.from);
    c.turn(scene, 1, QuarterTurn);
    // The cosine of pi/2 in double is about 6e-17 rather than 0, so a coordinate that should
    // vanish may keep a tiny rest; hence a tolerance here.
    ExpectNear(scene.Object(1).Primitives[0].Vertices[0], c.to, 1e-7f);
    EXPECT_EQ(scene.Object(1).Translation, (Point3{1, 2, -800}));
    // Each row of Axes is where a unit axis went, so it turns exactly like a vertex would.
    for (int r = 0; r < 3; ++r) {
      Point3 unit{r == 0 ? 1.0f : 0.0f, r == 1 ? 1.0f : 0.0f, r == 2 ? 1.0f : 0.0f};
      Scene single = OnePointScene(unit);
      c.turn(single, 1, QuarterTurn);
      const Point3& moved = single.Object(1).Primitives[0].Vertices[0];
      const float* row = scene.Object(1).Axes[r];
      // Equality is exact because both sides start from the same unit vector: any difference in
      // arithmetic or rounding between axes and vertices shows up.
      EXPECT_EQ((Point3{row[0], row[1], row[2]}), moved) << "row " << r;
    }
  }
}

TEST(RotateObject, AxesAfterAQuarterTurnAboutZ) {
  Scene scene = OnePointScene({0, 0, 0});
  RotateObjectZ(scene, 1, QuarterTurn);
  // Rows, not columns, hold the turned axes: x goes to (0, -1, 0) and y to (1, 0, 0). A transposed
  // table would swap the signs of the two off-diagonal ones.
  const float expected[3][3] = {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(scene.Object(1).Axes[r][c], expected[r][c], 1e-7f);
}

TEST(RotateObject, ZeroLeavesEverythingAndAThenMinusAReturns) {
  const Point3 start{123.456f, -0.001f, 98765.4f};
  for (TurnFunction turn : {RotateObjectX, RotateObjectY, RotateObjectZ}) {
    Scene scene = OnePointScene(start);
    // Sine 0 and cosine 1 are exact, so a zero turn must give back the same floats, without a
    // tolerance.
    turn(scene, 1, 0.0);
    EXPECT_EQ(scene.Object(1).Primitives[0].Vertices[0], start);
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c) EXPECT_EQ(scene.Object(1).Axes[r][c], r == c ? 1.0f : 0.0f);
    turn(scene, 1, 0.7);
    // The way back starts from coordinates already rounded to float. Turning mixes the large z
    // into its neighbours, so even -0.001 returns only to within 98765.4 * 4e-7, about 0.04.
    turn(scene, 1, -0.7);
    // Back up to a few single-precision roundings of the largest coordinate.
    ExpectNear(scene.Object(1).Primitives[0].Vertices[0], start, 98765.4f * 4e-7f);
  }
}

TEST(RotateObject, NewValuesComeFromTheOldOnesInDouble) {
  // With every product and sum in double, each new value is rounded once; a float computation
  // (or one that reused an already turned coordinate) gives other bits here.
  const Point3 start{0.1f, 1234.567f, -89.01f};
  const double angle = 0.3;
  Scene scene = OnePointScene(start);
  RotateObjectX(scene, 1, angle);
  const double s = std::sin(angle), c = std::cos(angle);
  const Point3& v = scene.Object(1).Primitives[0].Vertices[0];
  EXPECT_EQ(v.X, start.X);
  EXPECT_EQ(v.Y, static_cast<float>(double(start.Y) * c + double(start.Z) * s));
  EXPECT_EQ(v.Z, static_cast<float>(-double(start.Y) * s + double(start.Z) * c));
}

TEST(RotateObject, AnObjectWithoutPrimitivesTurnsOnlyItsAxes) {
  Scene scene;
  scene.LoadedCount = 1;
  scene.Object(1).MotionGroups = {{1, {0, 0, -0.5f}, {1}}};
  scene.Object(1).MotionState[1] = 3;
  RotateObjectY(scene, 1, QuarterTurn);
  EXPECT_TRUE(scene.Object(1).Primitives.empty());
  EXPECT_NEAR(scene.Object(1).Axes[0][2], 1.0f, 1e-7f);
  // A step turned along with the axes would have become about (0.5, 0, 0), since a quarter turn
  // about Y takes +z to -x.
  EXPECT_EQ(scene.Object(1).MotionGroups[0].Step, (Point3{0, 0, -0.5f}));
  EXPECT_EQ(scene.Object(1).MotionState[1], 3);
}

// Every value of an object, to tell that a refused turn changed nothing.
struct Geometry {
  std::vector<Primitive> Primitives;
  std::vector<float> Axes;
  // Compares floats by value, so a NaN written by a turn makes the snapshots unequal, as NaN
  // equals nothing.
  bool operator==(const Geometry&) const = default;
};
Geometry GeometryOf(const ObjectSlot& object) {
  return {object.Primitives, std::vector<float>(&object.Axes[0][0], &object.Axes[0][0] + 9)};
}

TEST(RotateObject, ATurnThatWouldOverflowOrAnAngleThatIsNoNumberChangesNothing) {
  constexpr float Big = 3e38f;
  const double Nan = std::numeric_limits<double>::quiet_NaN();
  const double Inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    TurnFunction turn;
    double angle;
    const char* says;
  } cases[] = {
      // (0, Big, Big) is sqrt(2) Big from the axis: an eighth of a turn puts it on one axis.
      {"X by pi/4", RotateObjectX, std::numbers::pi / 4, "overflow"},
      {"X by -pi/4", RotateObjectX, -std::numbers::pi / 4, "overflow"},
      {"Y by pi/4", RotateObjectY, std::numbers::pi / 4, "overflow"},
      {"Z by -pi/4", RotateObjectZ, -std::numbers::pi / 4, "overflow"},
      {"X by NaN", RotateObjectX, Nan, "not a finite number"},
      {"Y by infinity", RotateObjectY, Inf, "not a finite number"},
      {"Z by -infinity", RotateObjectZ, -Inf, "not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene;
    scene.LoadedCount = 1;
    // The first vertex turns without trouble; the second would leave the range.
    scene.Object(1).Primitives = {{1, KindPoints, 0, {{1, 2, 3}, {Big, Big, Big}}}};
    // An entry unlike the starting axes makes a refusal that reset them to the identity visible as
    // well.
    scene.Object(1).Axes[0][1] = 0.5f;
    const Geometry before = GeometryOf(scene.Object(1));
    try {
      c.turn(scene, 1, c.angle);
      ADD_FAILURE() << "turned";
    } catch (const FloatRangeError& e) {
      EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
    }
    // Catches a turn that writes as it goes: (1, 2, 3) would already have moved when the second
    // vertex came to 3e38 * 1.414, about 4.2e38, above the float limit of about 3.4e38.
    EXPECT_EQ(GeometryOf(scene.Object(1)), before);
  }
}

TEST(RotateObject, TheLargestValuesTurnWhereTheResultStaysInRange) {
  constexpr float Max = std::numeric_limits<float>::max();
  Scene scene = OnePointScene({Max, -Max, 0});
  // The sine of pi in double is about 1.2e-16, so x comes to slightly beyond -Max before rounding
  // and to -Max as a float. A range check on the unrounded double would refuse this turn.
  RotateObjectZ(scene, 1, std::numbers::pi);  // (Max, -Max) -> (-Max, Max), rounded
  const Point3& v = scene.Object(1).Primitives[0].Vertices[0];
  EXPECT_EQ(v.X, -Max);
  EXPECT_EQ(v.Y, Max);
  RotateObjectX(scene, 1, 1e300);  // a huge angle is still an angle
  EXPECT_TRUE(std::isfinite(scene.Object(1).Primitives[0].Vertices[0].Y));
}

TEST(RotateEveryObject, ChecksEveryObjectBeforeAnyTurns) {
  Scene scene;
  scene.LoadedCount = 3;
  scene.Object(1).Primitives = {{1, KindPoints, 0, {{1, 0, 0}}}};
  // The overflowing object stands in the middle, so both an object turned before it and one turned
  // after it would be noticed.
  scene.Object(2).Primitives = {{1, KindPoints, 0, {{3e38f, 3e38f, 0}}}};
  scene.Object(3).Primitives = {{1, KindPoints, 0, {{0, 1, 0}}}};
  std::vector<Geometry> before;
  for (int n = 1; n <= 3; ++n) before.push_back(GeometryOf(scene.Object(n)));
  try {
    RotateEveryObject(scene, TurnAxis::Z, std::numbers::pi / 4);
    ADD_FAILURE() << "turned";
  } catch (const FloatRangeError& e) {
    EXPECT_NE(std::string(e.what()).find("object 2"), std::string::npos) << e.what();
  }
  for (int n = 1; n <= 3; ++n) EXPECT_EQ(GeometryOf(scene.Object(n)), before[n - 1]) << n;

  RotateEveryObject(scene, TurnAxis::Z, std::numbers::pi);  // a half turn fits: all three turn
  EXPECT_NEAR(scene.Object(1).Primitives[0].Vertices[0].X, -1.0f, 1e-6f);
  // Exact, because the rest left by the sine of pi is far smaller than the spacing of floats near
  // 3e38.
  EXPECT_EQ(scene.Object(2).Primitives[0].Vertices[0].X, -3e38f);
  EXPECT_NEAR(scene.Object(3).Primitives[0].Vertices[0].Y, -1.0f, 1e-6f);
}

}  // namespace
}  // namespace kivo
