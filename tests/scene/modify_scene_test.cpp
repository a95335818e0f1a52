// Tests of the modification: the numbers an edit accepts, and the scale, shift and turn of a
// scene.
#include "scene/modify_scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scene/modify_number.h"
#include "scene/turns.h"

namespace kivo {
namespace {

// Nine texts, three scale factors, three shifts and three angles in radians, are parsed to floats
// and applied to the vertices of every loaded object. The first two tests cover the parser alone.
// The fixture then fills two objects by hand and keeps a copy of the scene, against which the
// later tests compare. A text that does not parse is flagged in the outcome, while a result beyond
// the float range throws; both must leave the whole scene as it was.
TEST(ParseModifyNumber, AcceptedTexts) {
  // Leading spaces are accepted and digits may be missing around the point, so a lone point reads
  // as 0. 1e-50 is too small for a float and becomes 0 instead of being refused.
  struct Case {
    const char* text;
    float value;
  } cases[] = {
      {"1", 1.0f},
      {"  -2.5", -2.5f},
      {".", 0.0f},
      {"-.", -0.0f},
      {"+.5", 0.5f},
      {"5.", 5.0f},
      {"1e3", 1000.0f},
      {"1.5E-2", 0.015f},
      {".e2", 0.0f},
      {"007", 7.0f},
      {"-3.14159265", -3.14159265f},
      {"1e-50", 0.0f},
      {"3.4e38", 3.4e38f},
  };
  for (const Case& c : cases) {
    std::optional<float> value = ParseModifyNumber(c.text);
    ASSERT_TRUE(value.has_value()) << c.text;
    EXPECT_EQ(*value, c.value) << c.text;
    // 0.0 and -0.0 compare equal, so only the sign bit tells "-." from ".".
    EXPECT_EQ(std::signbit(*value), std::signbit(c.value)) << c.text;
  }
}

TEST(ParseModifyNumber, RefusedTexts) {
  // Trailing spaces and a leading tab are refused. An exponent needs digits after it and a digit
  // or point before it, so "1e" and "e5" fail although ".e2" passes.
  for (const char* text : {"", "  ", "-", "+", "e5", "abc", "1 ", " 1x", "1,5", "1e", "1e+", "--1",
                           "\t1", "1.2.3", "0x10", "1e39", "-1e39", "inf", "nan"}) {
    EXPECT_FALSE(ParseModifyNumber(text).has_value()) << "'" << text << "'";
  }
}

class ModifySceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int n = 1; n <= 2; ++n) {
      ObjectSlot& object = scene.Object(n);
      object.Primitives = {{1, 4, 3, {{3, 1, -2}, {0.1f, 0.2f, 0.3f}}}, {2, 1, 0, {{-7, 5, 11}}}};
      object.MotionGroups = {{1, {0, 0, -0.5f}, {1, 2}}};
      object.MotionState[1] = 4;
      object.Translation = {5, 6, -800};
    }
    // The objects are not loaded from files, so the count is set by hand. Object 3 stays outside
    // it.
    scene.LoadedCount = 2;
    // The copy comes last so that it holds the finished setup. A test that edits the scene
    // afterwards must take it again before calling ExpectUnchanged.
    before = scene;
  }
  // The order is scale X Y Z, shift X Y Z, then turn X Y Z.
  static ModifyTexts Texts(std::initializer_list<const char*> nine) {
    ModifyTexts texts;
    std::size_t i = 0;
    for (const char* t : nine) texts[i++] = t;
    return texts;
  }
  void ExpectUnchanged() {
    // The loop goes one past LoadedCount, so a change to an object not in use is noticed too.
    for (int n = 1; n <= 3; ++n) {
      EXPECT_EQ(scene.Object(n).Primitives, before.Object(n).Primitives) << n;
      for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c)
          EXPECT_EQ(scene.Object(n).Axes[r][c], before.Object(n).Axes[r][c]);
    }
  }

  Scene scene;
  Scene before;
};

TEST_F(ModifySceneTest, TheStartTextsChangeNothing) {
  ModifyOutcome outcome = ModifyScene(scene, Texts({"1", "1", "1", "0", "0", "0", "0", "0", "0"}));
  EXPECT_TRUE(outcome.Applied());
  ExpectUnchanged();
}

TEST_F(ModifySceneTest, ScaleThenShiftEachStoredAsFloat) {
  ModifyScene(scene, Texts({"2", "-1", "0.1", "10", "0", "0.7", "0", "0", "0"}));
  for (int n = 1; n <= 2; ++n) {
    const Point3& v = scene.Object(n).Primitives[0].Vertices[0];
    EXPECT_EQ(v.X, 16.0f);  // 3 x 2 + 10
    EXPECT_EQ(v.Y, -1.0f);
    // Scale and shift are repeated here in float arithmetic, about -0.2 + 0.7, so that the
    // rounding agrees with the stored value.
    EXPECT_EQ(v.Z, -2.0f * 0.1f + 0.7f);
    EXPECT_EQ(scene.Object(n).Primitives[1].Vertices[0], (Point3{-4, -5, 11 * 0.1f + 0.7f}));
  }
  // Objects above LoadedCount, Translation, motion groups and Axes are not touched.
  EXPECT_EQ(scene.Object(3).Primitives, before.Object(3).Primitives);
  EXPECT_EQ(scene.Object(1).Translation, before.Object(1).Translation);
  EXPECT_EQ(scene.Object(1).MotionGroups, before.Object(1).MotionGroups);
  EXPECT_EQ(scene.Object(1).MotionState[1], 4);
  EXPECT_EQ(scene.Object(1).Axes[0][0], 1.0f);
}

TEST_F(ModifySceneTest, TurnsComeAfterTheShiftAndInXYZOrder) {
  // Shifted by 10 along X, then a quarter turn about Z: the shift turns with the object.
  scene.Object(1).Primitives = {{1, 1, 0, {{0, 0, 0}}}};
  // The origin moves to (10, 0, 0) and the turn takes it to (0, -10, 0). Were the shift applied
  // last, it would end at (10, 0, 0).
  ModifyScene(scene, Texts({"1", "1", "1", "10", "0", "0", "0", "0", "1.5707963267948966"}));
  const Point3& v = scene.Object(1).Primitives[0].Vertices[0];
  EXPECT_NEAR(v.X, 0.0f, 1e-6);
  EXPECT_EQ(v.Y, -10.0f);

  // The same three angles through the scene function and by hand give the same floats.
  Scene byHand = scene;
  // Object 2 was already shifted by the call above, and byHand was copied after that, so both
  // scenes start equal. Turns about different axes do not commute, so the order X, Y, Z matters.
  RotateObjectX(byHand, 2, 0.5f);
  RotateObjectY(byHand, 2, -1.25f);
  RotateObjectZ(byHand, 2, 180.0f);  // radians, not degrees
  ModifyScene(scene, Texts({"1", "1", "1", "0", "0", "0", "0.5", "-1.25", "180"}));
  EXPECT_EQ(scene.Object(2).Primitives, byHand.Object(2).Primitives);
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) EXPECT_EQ(scene.Object(2).Axes[r][c], byHand.Object(2).Axes[r][c]);
}

TEST_F(ModifySceneTest, HalfTurnAboutZ) {
  ModifyScene(scene, Texts({"1", "1", "1", "0", "0", "0", "0", "0", "3.14159265"}));
  const Point3& v = scene.Object(1).Primitives[0].Vertices[0];
  EXPECT_NEAR(v.X, -3.0f, 1e-5);
  EXPECT_NEAR(v.Y, -1.0f, 1e-5);
  // A turn about Z leaves Z untouched, so this one can be compared exactly.
  EXPECT_EQ(v.Z, -2.0f);
  EXPECT_NEAR(scene.Object(1).Axes[0][0], -1.0f, 1e-6);
  EXPECT_NEAR(scene.Object(1).Axes[1][1], -1.0f, 1e-6);
}

TEST_F(ModifySceneTest, ABadTextChangesNothingAndIsNamed) {
  struct Case {
    ModifyTexts texts;
    std::array<bool, ModifyFieldCount> bad;
  } cases[] = {
      {Texts({"2", "2", "2", "1", "1", "1", "0", "abc", "0"}), {0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {Texts({"", "2 ", "2", "1", "1", "1", "0", "0", "1,5"}), {1, 1, 0, 0, 0, 0, 0, 0, 1}},
      {Texts({"1e39", "1", "1", "0", "0", "0", "0", "0", "0"}), {1, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    ModifyOutcome outcome = ModifyScene(scene, c.texts);
    EXPECT_FALSE(outcome.Applied());
    // The flags follow the field order. In the second case the empty text, the trailing space and
    // the comma are all flagged, not just the first.
    EXPECT_EQ(outcome.Bad, c.bad);
    EXPECT_EQ(outcome.BadCount, std::count(c.bad.begin(), c.bad.end(), true));
    ExpectUnchanged();
  }
}

TEST_F(ModifySceneTest, AnOverflowIsRefusedAndChangesNothing) {
  // The first object's vertices fit, the second's overflow: neither may change.
  scene.Object(2).Primitives[1].Vertices[0].X = 3e38f;
  // Without a new copy, the 3e38 just written would itself count as a change. Doubled it gives
  // 6e38, above the float limit of about 3.4e38.
  before = scene;
  EXPECT_THROW(ModifyScene(scene, Texts({"2", "1", "1", "0", "0", "0", "0", "0", "0"})),
               ModifyError);
  ExpectUnchanged();
  // A turn can overflow too: (3e38, 3e38) turned by an eighth.
  scene.Object(2).Primitives[1].Vertices[0] = {3e38f, 3e38f, 0};
  before = scene;
  // X becomes about (3e38 + 3e38) x 0.707 = 4.2e38, although both coordinates fit before the turn.
  EXPECT_THROW(ModifyScene(scene, Texts({"1", "1", "1", "0", "0", "0", "0", "0", "0.7853981"})),
               ModifyError);
  ExpectUnchanged();
}

TEST(ModifyScene, WithNoObjectLoadedNothingChanges) {
  Scene scene;
  scene.Object(1).Primitives = {{1, 1, 0, {{1, 2, 3}}}};  // stale, above LoadedCount
  // All nine texts are valid, so the outcome is Applied even with no object to change.
  EXPECT_TRUE(ModifyScene(scene, {"2", "2", "2", "1", "1", "1", "1", "1", "1"}).Applied());
  EXPECT_EQ(scene.Object(1).Primitives[0].Vertices[0], (Point3{1, 2, 3}));
}

}  // namespace
}  // namespace kivo
