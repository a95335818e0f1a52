// Framing a scene for a picture of its own: where the box of its drawn vertices ends up.
#include "render/fit_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kivo {
namespace {

Primitive Make(int kind, std::initializer_list<Point3> points) {
  Primitive p;
  p.Kind = static_cast<std::uint8_t>(kind);
  for (const Point3& v : points) p.Vertices.push_back(v);
  return p;
}

// Two objects far apart: the box of both, each vertex placed by its own object.
Scene TwoObjects() {
  Scene scene;
  scene.LoadedCount = 2;
  scene.Object(1).Translation = {0, 0, -800};
  scene.Object(1).Primitives.push_back(
      Make(KindPolygon, {{-10, -10, 0}, {10, -10, 0}, {0, 30, 5}}));
  scene.Object(2).Translation = {1000, 0, -800};
  scene.Object(2).Primitives.push_back(Make(KindPoints, {{0, 50, -5}}));
  // Not drawn, so not framed: kinds outside 1..4.
  scene.Object(2).Primitives.push_back(Make(9, {{1e9f, 1e9f, 1e9f}}));
  return scene;
}

TEST(FitView, BoundsAreThoseOfTheDrawnVerticesAsPlaced) {
  const std::optional<SceneBounds> b = DrawnSceneBounds(TwoObjects());
  ASSERT_TRUE(b);
  EXPECT_EQ(b->Low[0], -10);
  EXPECT_EQ(b->High[0], 1000);
  EXPECT_EQ(b->Low[1], -10);
  EXPECT_EQ(b->High[1], 50);
  EXPECT_EQ(b->Low[2], -805);
  EXPECT_EQ(b->High[2], -795);
}

TEST(FitView, TheBoxIsCentredScaledAndItsFrontFaceFillsThePicture) {
  for (double aspect : {1.0, 795.0 / 567.0, 0.5}) {
    Scene scene = TwoObjects();
    ASSERT_TRUE(FitSceneToView(scene, aspect));
    const std::optional<SceneBounds> b = DrawnSceneBounds(scene);
    ASSERT_TRUE(b);
    double centre[3], half[3];
    for (int a = 0; a < 3; ++a) {
      centre[a] = (b->Low[a] + b->High[a]) / 2;
      half[a] = (b->High[a] - b->Low[a]) / 2;
    }
    EXPECT_NEAR(centre[0], 0, 1e-3) << aspect;
    EXPECT_NEAR(centre[1], 0, 1e-3) << aspect;
    EXPECT_NEAR(std::max({half[0], half[1], half[2]}), 100, 1e-3) << aspect;
    // Seen at the box's front face, the frustum shows x in +-d / 3, y in +-d / (3 * aspect):
    // one of the two is filled to FitFill, neither is passed.
    const double front = -b->High[2];
    const double xShare = half[0] / (front / 3), yShare = half[1] / (front / (3 * aspect));
    EXPECT_NEAR(std::max(xShare, yShare), FitFill, 1e-3) << aspect;
    EXPECT_LE(std::min(xShare, yShare), FitFill + 1e-9) << aspect;
    EXPECT_EQ(scene.Object(1).Translation, scene.Object(2).Translation);
  }
}

// Seen from three-quarter above, a cube's front-top-right corner comes nearest the viewer and
// the box of the turned cube is framed as any box; without a turn an infinite coordinate stays
// infinite (a turn by zero would make it NaN).
TEST(FitView, ThreeQuarterViewTurnsTheSceneBeforeFraming) {
  Scene scene;
  scene.LoadedCount = 1;
  scene.Object(1).Translation = {0, 0, -800};
  std::initializer_list<Point3> corners = {{-1, -1, -1}, {1, -1, -1}, {-1, 1, -1}, {1, 1, -1},
                                           {-1, -1, 1},  {1, -1, 1},  {-1, 1, 1},  {1, 1, 1}};
  scene.Object(1).Primitives.push_back(Make(KindPoints, corners));
  FitOptions options;
  options.TurnAboutY = ThreeQuarterTurnAboutY;
  options.TurnAboutX = ThreeQuarterTurnAboutX;
  ASSERT_TRUE(FitSceneToView(scene, 1.0, options));
  const auto& v = scene.Object(1).Primitives[0].Vertices;
  const auto nearest = std::max_element(v.begin(), v.end(),
                                        [](const Point3& a, const Point3& b) { return a.Z < b.Z; });
  EXPECT_EQ(nearest - v.begin(), 7);  // (1, 1, 1)
  // Three faces face the viewer: the front (+Z), the right (+X) and the top (+Y) all come
  // towards it, each by another amount.
  EXPECT_GT(v[7].Z - v[6].Z, 0.0f);  // +X
  EXPECT_GT(v[7].Z - v[5].Z, 0.0f);  // +Y
  EXPECT_GT(v[7].Z - v[3].Z, 0.0f);  // +Z
  const std::optional<SceneBounds> b = DrawnSceneBounds(scene);
  ASSERT_TRUE(b);
  for (int a = 0; a < 2; ++a) EXPECT_NEAR(b->Low[a] + b->High[a], 0, 1e-3);
  Scene infinite;
  infinite.LoadedCount = 1;
  const float inf = std::numeric_limits<float>::infinity();
  infinite.Object(1).Primitives.push_back(Make(KindPoints, {{0, 0, 0}, {1, 1, 1}, {0, 0, inf}}));
  ASSERT_TRUE(FitSceneToView(infinite, 1.0));
  EXPECT_FALSE(std::isnan(infinite.Object(1).Primitives[0].Vertices[2].Z));
}

TEST(FitView, NothingToFrame) {
  Scene empty;
  EXPECT_FALSE(FitSceneToView(empty, 1.0));
  Scene unusable;
  unusable.LoadedCount = 1;
  const float inf = std::numeric_limits<float>::infinity();
  unusable.Object(1).Primitives.push_back(Make(KindPoints, {{inf, 0, 0}}));
  EXPECT_FALSE(DrawnSceneBounds(unusable));
  EXPECT_FALSE(FitSceneToView(unusable, 1.0));
  // One point: centred in front of the viewer, at its own size.
  Scene point;
  point.LoadedCount = 1;
  point.Object(1).Translation = {5, 5, -800};
  point.Object(1).Primitives.push_back(Make(KindPoints, {{1, 2, 3}}));
  ASSERT_TRUE(FitSceneToView(point, 1.0));
  const Point3& v = point.Object(1).Primitives[0].Vertices[0];
  EXPECT_EQ(v, (Point3{0, 0, 0}));
  EXPECT_LT(point.Object(1).Translation.Z, -3.0f);
}

}  // namespace
}  // namespace kivo
