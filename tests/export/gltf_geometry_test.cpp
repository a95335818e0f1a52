// Tests of one object's glTF primitives: modes and colours, normals, what is left out and counted.
#include "export/gltf_geometry.h"
#include "export/gltf_geometry_batch.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "scene/polygon_normal.h"

namespace kivo {
namespace {

// Builds small objects in memory and checks the glTF parts made from them: mode, material,
// indices, normals, bounds and motion targets. Make turns a kind, a colour and points into one
// primitive; BuildObjectGeometry then merges an object's primitives into parts, and counts in
// LeftOut those it cannot express. The batch test at the end uses the single-object function as
// its reference.
Primitive Make(std::uint8_t kind, std::int32_t colour, std::vector<Point3> vertices) {
  Primitive p;
  p.Kind = kind;
  p.Colour = colour;
  p.Vertices.assign(vertices.begin(), vertices.end());
  return p;
}

TEST(GltfGeometry, PrimitivesBecomeGltfPrimitivesByModeAndColour) {
  ObjectSlot object;
  object.Primitives = {
      Make(KindPoints, 3, {{0, 0, 0}, {1, 1, 1}}),
      Make(KindPolygon, 12, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}),
      Make(KindLineSegments, 5, {{0, 0, 0}, {1, 0, 0}, {9, 9, 9}}),  // the odd vertex is not drawn
      Make(KindPoints, 3, {{2, 2, 2}}),                              // joins the first points
      Make(KindLineStrip, 5, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}),
      Make(KindLineStrip, 5, {{0, 0, 0}, {1, 0, 0}}),  // a second strip stays apart
      Make(KindPolygon, 12, {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}),
      Make(KindPolygon, 12, {{0, 0, 0}, {1, 0, 0}}),  // two vertices: OpenGL draws nothing
      Make(KindLineStrip, 5, {{0, 0, 0}}),            // nor for a strip of one
      Make(0, 1, {{0, 0, 0}}),
      Make(5, 1, {{0, 0, 0}}),
      Make(KindPoints, 99, {{3, 3, 3}}),  // outside the table: drawn as colour 15
  };
  const GltfObjectGeometry g = BuildObjectGeometry(object);
  // Only kinds 0 and 5 count as left out. The polygon of two vertices and the strip of one draw
  // nothing anyway, so they are skipped without being counted.
  EXPECT_EQ(g.LeftOut, 2);
  ASSERT_EQ(g.Parts.size(), 6u);
  struct Expected {
    GltfMode mode;
    int material;
    std::size_t vertices;
    std::vector<std::uint32_t> indices;
  };
  // Parts come in the order in which their mode and colour first appear. The four-sided polygon
  // becomes the fan 0 1 2, 0 2 3; the triangle joined to it starts after those four vertices, at
  // 4, which makes 4 + 3 = 7 vertices.
  const Expected expected[] = {
      {GltfMode::Points, 3, 3, {0, 1, 2}},
      {GltfMode::Triangles, 12, 7, {0, 1, 2, 0, 2, 3, 4, 5, 6}},
      {GltfMode::Lines, 5, 2, {0, 1}},
      {GltfMode::LineStrip, 5, 3, {0, 1, 2}},
      {GltfMode::LineStrip, 5, 2, {0, 1}},
      {GltfMode::Points, 15, 1, {0}},
  };
  for (std::size_t i = 0; i < g.Parts.size(); ++i) {
    EXPECT_EQ(g.Parts[i].Mode, expected[i].mode) << i;
    EXPECT_EQ(g.Parts[i].Material, expected[i].material) << i;
    EXPECT_EQ(g.Parts[i].Positions.size(), expected[i].vertices) << i;
    EXPECT_EQ(g.Parts[i].Indices, expected[i].indices) << i;
    // Part 1 holds the polygons, the only part here with normals, one for each vertex; points and
    // lines have none.
    EXPECT_EQ(g.Parts[i].Normals.size(), i == 1 ? expected[i].vertices : 0u) << i;
  }
  EXPECT_EQ(g.Parts[1].Normals[0], (Point3{0, 0, 1}));
  // Vertex 4 is the first of the second polygon. Its edges (2, 0, 0) and (0, 0, 2) have the cross
  // product (0, -4, 0), so it faces -Y and does not share the first polygon's normal.
  EXPECT_EQ(g.Parts[1].Normals[4], (Point3{0, -1, 0}));
  // The positions' bounds over both polygons, each coordinate on its own.
  EXPECT_EQ(g.Parts[1].Low, (Point3{0, 0, 0}));
  // x and z come from the second polygon and y from the first, so no single vertex has these three
  // values.
  EXPECT_EQ(g.Parts[1].High, (Point3{2, 1, 2}));
  EXPECT_EQ(g.Parts[0].Low, (Point3{0, 0, 0}));
  EXPECT_EQ(g.Parts[0].High, (Point3{2, 2, 2}));
}

TEST(GltfGeometry, NormalsAreTheViewersDirectionAtUnitLength) {
  // A slanted triangle, a polygon whose four points do not lie in one plane, and a triangle facing
  // along an axis. Each gets one normal, repeated at all its vertices.
  const Primitive cases[] = {
      Make(KindPolygon, 1, {{0, 0, 0}, {3, 1, 0}, {0, 2, 5}}),
      Make(KindPolygon, 1, {{1, 2, 3}, {-4, 0.5f, 2}, {7, -1, -3}, {0, 0, 0}}),
      Make(KindPolygon, 1, {{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}),
  };
  for (const Primitive& p : cases) {
    ObjectSlot object;
    object.Primitives = {p};
    const GltfObjectGeometry g = BuildObjectGeometry(object);
    ASSERT_EQ(g.Parts.size(), 1u);
    // The viewer's normal need not have length 1, so it is divided by its length below before the
    // two are compared.
    const Point3 viewer = *ComputePolygonNormal(p);
    const double length = std::hypot(viewer.X, viewer.Y, viewer.Z);
    for (const Point3& n : g.Parts[0].Normals) {
      EXPECT_NEAR(std::hypot(n.X, n.Y, n.Z), 1.0, 1e-6);
      EXPECT_NEAR(n.X, viewer.X / length, 1e-6);
      EXPECT_NEAR(n.Y, viewer.Y / length, 1e-6);
      EXPECT_NEAR(n.Z, viewer.Z / length, 1e-6);
    }
  }
}

TEST(GltfGeometry, WhatWouldEndTheViewersFrameIsLeftOutAndCounted) {
  // Finite as a coordinate, but the normal multiplies two of them: 3e38 * 3e38 is far beyond a
  // float.
  const float huge = 3e38f;
  const float inf = std::numeric_limits<float>::infinity();
  ObjectSlot object;
  object.Primitives = {
      Make(KindPolygon, 1, {{0, 0, 0}, {huge, 0, 0}, {0, huge, 0}}),  // the normal overflows
      Make(KindPoints, 1, {{inf, 0, 0}}),
      Make(KindPolygon, 1, {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}),  // no area: kept, facing +Z
  };
  const GltfObjectGeometry g = BuildObjectGeometry(object);
  EXPECT_EQ(g.LeftOut, 2);
  ASSERT_EQ(g.Parts.size(), 1u);
  EXPECT_EQ(g.Parts[0].Normals[0], (Point3{0, 0, 1}));
}

// Motion groups number vertices from 1 through all primitives of the object, including those not
// written. Of 2, 3 and 4, the first becomes index 1 of the lines, 3 has no place, and 4 becomes
// index 0 of the points.
TEST(GltfGeometry, TargetsHoldTheShiftsOfTheWrittenVerticesOnly) {
  ObjectSlot object;
  object.Primitives = {
      Make(KindLineSegments, 1, {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}),  // vertex 3 is not written
      Make(KindPoints, 1, {{5, 5, 5}}),                              // vertex 4
  };
  object.MotionGroups = {{3, {-0.1f, 0, 0}, {2, 3, 4}}};  // as loaded: -(1, 0, 0) / 10
  const GltfObjectGeometry g = BuildObjectGeometry(object);
  EXPECT_EQ(g.GroupNumbers, std::vector<std::int32_t>{3});
  ASSERT_EQ(g.Parts.size(), 2u);
  ASSERT_EQ(g.Parts[0].Targets.size(), 1u);
  ASSERT_EQ(g.Parts[0].Targets[0].size(), 1u);
  EXPECT_EQ(g.Parts[0].Targets[0][0].Index, 1u);
  // The loaded shift is undone: -0.1 * -10 = 1. A tolerance is used because 0.1 is not exact in a
  // float.
  EXPECT_NEAR(g.Parts[0].Targets[0][0].Shift.X, 1.0f, 1e-6f);
  ASSERT_EQ(g.Parts[1].Targets[0].size(), 1u);
  EXPECT_EQ(g.Parts[1].Targets[0][0].Index, 0u);
}

}  // namespace
}  // namespace kivo

namespace kivo {
namespace {

TEST(GltfGeometryBatch, ObjectsComeBackInOrderAsEachAloneGivesThem) {
  Scene scene;
  scene.LoadedCount = 21;
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    std::vector<Point3> vertices;
    // Object n gets n + 2 vertices with y = n, so no two objects have the same geometry and a
    // result in the wrong place is noticed.
    for (int v = 0; v < n + 2; ++v) vertices.push_back({float(v), float(n), float(v * v)});
    scene.Object(n).Primitives = {Make(KindPolygon, n % 16, vertices), Make(9, 1, {{0, 0, 0}})};
  }
  const std::vector<GltfObjectGeometry> batch = BuildObjectGeometries(scene, 3, 21);
  // Both ends of the range are included: 21 - 3 + 1 = 19 results, with object n at index n - 3.
  ASSERT_EQ(batch.size(), 19u);
  for (int n = 3; n <= 21; ++n) {
    const GltfObjectGeometry alone = BuildObjectGeometry(scene.Object(n));
    const GltfObjectGeometry& made = batch[static_cast<std::size_t>(n - 3)];
    // The primitive of kind 9 added to each object is counted for that object alone, not summed
    // over the batch.
    EXPECT_EQ(made.LeftOut, 1) << n;
    ASSERT_EQ(made.Parts.size(), 1u) << n;
    EXPECT_EQ(made.Parts[0].Material, n % 16) << n;
    EXPECT_EQ(made.Parts[0].Positions, alone.Parts[0].Positions) << n;
    EXPECT_EQ(made.Parts[0].Indices, alone.Parts[0].Indices) << n;
  }
  // A range whose first number lies after its last gives an empty result.
  EXPECT_TRUE(BuildObjectGeometries(scene, 5, 4).empty());
}

}  // namespace
}  // namespace kivo
