// Tests of the drawing code through the recording GlApi: materials, normals and the calls of
// each primitive kind.
#include "render/draw_scene.h"

#include <cfloat>
#include <cmath>

#include <gtest/gtest.h>

#include "tests/render/gl_calls.h"
#include "tests/support/model_fixtures.h"

namespace kivo {
namespace {

using test::Call;
using test::Concat;

// Kind, Colour and Vertices are set here and the other fields of Primitive keep their defaults.
// The list is taken by value and moved in, so a caller that passes a named list keeps its own
// copy.
Primitive MakePrimitive(std::uint8_t kind, std::int32_t colour, VertexList vertices) {
  Primitive p;
  p.Kind = kind;
  p.Colour = colour;
  p.Vertices = std::move(vertices);
  return p;
}

using test::OneObject;

// Builds the expected calls straight from a table colour, without going through SetMaterial. The
// product is formed in double and then rounded to float, so the expected numbers carry float
// rounding. Transparency goes in as the fourth value of all four colours and is not scaled by a
// factor.
std::vector<GlCall> MaterialCalls(Rgb colour, const MaterialSettings& m) {
  auto part = [&](GlEnum pname, float factor) {
    return Call("Materialfv", {gl::FRONT_AND_BACK, double(pname), float(double(colour.R) * factor),
                               float(double(colour.G) * factor), float(double(colour.B) * factor),
                               m.Transparency});
  };
  return {part(gl::AMBIENT, m.AmbientFactor), part(gl::DIFFUSE, m.DiffuseFactor),
          part(gl::SPECULAR, m.SpecularFactor), part(gl::EMISSION, m.EmissionFactor),
          Call("Materialf", {gl::FRONT_AND_BACK, gl::SHININESS, m.Shininess})};
}

// With the factors at 0.5, the expected 0.5, 0.05, 0.05 mean that table entry 12 is about (1, 0.1,
// 0.1). The last 0.5 of each colour is the transparency, unscaled.
TEST(SetMaterial, ColourTwelveWithAllFactorsHalf) {
  RecordingGlApi gl;
  SetMaterial(gl, MaterialSettings{}, 12);
  const std::vector<GlCall> expected = {
      Call("Materialfv", {gl::FRONT_AND_BACK, gl::AMBIENT, 0.5, 0.05f, 0.05f, 0.5}),
      Call("Materialfv", {gl::FRONT_AND_BACK, gl::DIFFUSE, 0.5, 0.05f, 0.05f, 0.5}),
      Call("Materialfv", {gl::FRONT_AND_BACK, gl::SPECULAR, 0.5, 0.05f, 0.05f, 0.5}),
      Call("Materialfv", {gl::FRONT_AND_BACK, gl::EMISSION, 0.5, 0.05f, 0.05f, 0.5}),
      Call("Materialf", {gl::FRONT_AND_BACK, gl::SHININESS, 0.5}),
  };
  EXPECT_EQ(gl.Calls(), expected);
}

// Entry 15 is white, so the three components are the factors themselves: 0.3, 0.9, 0.8 and 0.1. As
// they all differ, two factors sent under each other's name would show.
TEST(SetMaterial, ColourFifteenAfterStartUp) {
  RecordingGlApi gl;
  SetMaterial(gl, StartupMaterial(), 15);
  const std::vector<GlCall> expected = {
      Call("Materialfv", {gl::FRONT_AND_BACK, gl::AMBIENT, 0.3f, 0.3f, 0.3f, 0.5}),
      Call("Materialfv", {gl::FRONT_AND_BACK, gl::DIFFUSE, 0.9f, 0.9f, 0.9f, 0.5}),
      Call("Materialfv", {gl::FRONT_AND_BACK, gl::SPECULAR, 0.8f, 0.8f, 0.8f, 0.5}),
      Call("Materialfv", {gl::FRONT_AND_BACK, gl::EMISSION, 0.1f, 0.1f, 0.1f, 0.5}),
      Call("Materialf", {gl::FRONT_AND_BACK, gl::SHININESS, 0.5}),
  };
  EXPECT_EQ(gl.Calls(), expected);
}

TEST(SetMaterial, ColourOutsideTheTableIsDrawnWhite) {
  // -1 and 16 lie just outside the indices 0 to 15; the two extremes would expose an index
  // calculation or a narrowing that wraps back into the table.
  for (std::int32_t colour : {-1, 16, 255, INT32_MIN, INT32_MAX}) {
    RecordingGlApi gl;
    SetMaterial(gl, StartupMaterial(), colour);
    EXPECT_EQ(gl.Calls(), MaterialCalls(ColourTable[15], StartupMaterial())) << colour;
  }
}

struct NormalCase {
  const char* name;
  VertexList vertices;
  Point3 normal;
};

// The cross product of the first two edges is divided by the cube root of the sum of its cubed
// components. For the XZ triangle it is (0, -4, 0) with the sum -64, yet the expected normal is
// (0, -1, 0): the divisor counts as 4, not -4, so a negative sum must not turn the normal round.
// With fewer than three vertices there is no cross product and the answer is (1, 1, 1).
TEST(PolygonNormal, CrossProductOverCubeRootOfSumOfCubes) {
  const NormalCase cases[] = {
      {"unit triangle in XY", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 0, 1}},
      {"triangle in XZ, length 4", {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}}, {0, -1, 0}},
      {"three equal vertices", {{5, 5, 5}, {5, 5, 5}, {5, 5, 5}}, {0, 0, 0}},
      {"two vertices", {{0, 0, 0}, {1, 0, 0}}, {1, 1, 1}},
      {"no vertex", {}, {1, 1, 1}},
      // (1, 1, 0) has the sum of cubes 2, cube root 1.2599...: not a unit vector.
      {"diagonal",
       {{0, 0, 0}, {0, 0, 1}, {1, -1, 0}},
       {float(1 / std::cbrt(2.0)), float(1 / std::cbrt(2.0)), 0}},
      // Cubes that cancel: the sum 0 becomes 0.01.
      {"cubes cancel",
       {{0, 0, 0}, {0, 0, 1}, {-1, -1, 0}},
       {float(1 / double(float(std::cbrt(double(0.01f))))),
        float(-1 / double(float(std::cbrt(double(0.01f))))), 0}},
      // Only the first three vertices count.
      {"fourth vertex ignored", {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {9, 9, 9}}, {0, 0, 1}},
  };
  for (const NormalCase& c : cases) {
    // The normal a polygon is drawn with (DrawScene sends it as glNormal3f after glBegin).
    const std::optional<Point3> normal =
        ComputePolygonNormal(MakePrimitive(KindPolygon, 0, c.vertices));
    // The normal is an optional, so it has to be checked before the lines below dereference it. A
    // failure here ends the whole test, not just this case.
    ASSERT_TRUE(normal) << c.name;
    EXPECT_NEAR(normal->X, c.normal.X, 1e-6) << c.name;
    EXPECT_NEAR(normal->Y, c.normal.Y, 1e-6) << c.name;
    EXPECT_NEAR(normal->Z, c.normal.Z, 1e-6) << c.name;
  }
}

// An empty optional is how ComputePolygonNormal reports a result that cannot be represented. The
// cases fail at successive steps: the cross product, the sum of cubes, the division, and finally
// input that was not finite to begin with.
TEST(PolygonNormal, OverflowOrInvalidArithmeticGivesNoNormal) {
  const float big = 1e30f;
  const float huge = FLT_MAX;
  const struct {
    const char* name;
    VertexList vertices;
  } cases[] = {
      // Cross product component 1e60: beyond the float range.
      {"component overflows", {{0, 0, 0}, {big, 0, 0}, {0, big, 0}}},
      // Components 1e15 fit, their cubes 1e45 do not.
      {"sum of cubes overflows", {{0, 0, 0}, {1e8f, 0, 0}, {0, 1e7f, 0}}},
      // Cubes cancel to 0, so the divisor is about 0.215 and FLT_MAX / 0.215 overflows.
      {"division overflows", {{0, 0, 0}, {0, 0, 1}, {-huge, -huge, 0}}},
      {"not a number", {{NAN, 0, 0}, {1, 0, 0}, {0, 1, 0}}},
      {"infinity", {{0, 0, 0}, {INFINITY, 0, 0}, {0, 1, 0}}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(ComputePolygonNormal(MakePrimitive(KindPolygon, 0, c.vertices))) << c.name;
    // Drawn, the polygon sends nothing at all: not even its glBegin.
    RecordingGlApi gl;
    // The normal has to be worked out before glBegin is sent. That way a polygon without one
    // leaves nothing open, and the caller can stop at the false result without sending a glEnd.
    EXPECT_FALSE(DrawOnePrimitive(gl, MakePrimitive(KindPolygon, 0, c.vertices), Point3{},
                                  StartupMaterial()))
        << c.name;
    EXPECT_TRUE(gl.Calls().empty()) << c.name;
  }
}

TEST(DrawScene, NoObjectMakesNoCall) {
  RecordingGlApi gl;
  Scene scene;
  // Slot 1 holds a primitive while LoadedCount is left as constructed. DrawScene has to go by the
  // count, not by which slots are filled, and having nothing to draw counts as success.
  scene.Object(1).Primitives.push_back(MakePrimitive(KindPoints, 1, {{1, 2, 3}}));  // not loaded
  EXPECT_TRUE(DrawScene(gl, scene, StartupMaterial()));
  EXPECT_TRUE(gl.Calls().empty());
}

// OpenGL does not accept glPointSize and glLineWidth between glBegin and glEnd, so they come
// first; material and normal calls are allowed inside. Points get their material before glBegin,
// the other three kinds after it. A polygon sends one normal ahead of its vertices, here the (0,
// -1, 0) of the XZ triangle above.
TEST(DrawScene, EachKindInItsOrderOfCalls) {
  const MaterialSettings m = StartupMaterial();
  const VertexList v = {{0, 0, 0}, {2, 0, 0}, {0, 0, 2}};
  const std::vector<GlCall> vertices = {Call("Vertex3f", {0, 0, 0}), Call("Vertex3f", {2, 0, 0}),
                                        Call("Vertex3f", {0, 0, 2})};
  // Indexes the table directly, so the colour passed in must lie within 0 to 15.
  const auto material = [&](int c) { return MaterialCalls(ColourTable[c], m); };
  const struct {
    std::uint8_t kind;
    std::vector<GlCall> expected;
  } cases[] = {
      {KindPoints, Concat({{Call("PointSize", {2})},
                           material(3),
                           {Call("Begin", {gl::POINTS})},
                           vertices,
                           {Call("End")}})},
      {KindLineSegments, Concat({{Call("LineWidth", {2}), Call("Begin", {gl::LINES})},
                                 material(3),
                                 vertices,
                                 {Call("End")}})},
      {KindLineStrip, Concat({{Call("LineWidth", {2}), Call("Begin", {gl::LINE_STRIP})},
                              material(3),
                              vertices,
                              {Call("End")}})},
      {KindPolygon, Concat({{Call("Begin", {gl::POLYGON}), Call("Normal3f", {0, -1, 0})},
                            material(3),
                            vertices,
                            {Call("End")}})},
  };
  for (const auto& c : cases) {
    RecordingGlApi gl;
    Scene scene = OneObject({MakePrimitive(c.kind, 3, v)});
    EXPECT_TRUE(DrawScene(gl, scene, m));
    EXPECT_EQ(gl.Calls(), c.expected) << "kind " << int(c.kind);
  }
}

// An unknown kind is passed over without failing the drawing: the point between two such
// primitives still appears and the result is true. The skipped ones sit at the origin and the
// point at (1, 1, 1), which tells their vertices apart.
TEST(DrawScene, KindsZeroAndFiveAreSkipped) {
  for (std::uint8_t skipped : {std::uint8_t{0}, std::uint8_t{5}, std::uint8_t{255}}) {
    RecordingGlApi gl;
    Scene scene = OneObject({MakePrimitive(skipped, 1, {{0, 0, 0}}),
                             MakePrimitive(KindPoints, 2, {{1, 1, 1}}),
                             MakePrimitive(skipped, 1, {{0, 0, 0}})});
    EXPECT_TRUE(DrawScene(gl, scene, StartupMaterial()));
    EXPECT_EQ(gl.CallsOf("Begin"), std::vector<GlCall>{Call("Begin", {gl::POINTS})});
    EXPECT_EQ(gl.CallsOf("Vertex3f"), std::vector<GlCall>{Call("Vertex3f", {1, 1, 1})});
  }
}

TEST(DrawScene, TranslationIsAddedToEveryVertexAndTheStoredOnesStay) {
  RecordingGlApi gl;
  const VertexList stored = {{10, 20, 30}, {-1.5f, 0.25f, 0}};
  Scene scene = OneObject({MakePrimitive(KindLineStrip, 7, stored)}, {0, 0, -800});
  // Without this the second object would not be drawn, since DrawScene stops at LoadedCount.
  scene.LoadedCount = 2;
  scene.Object(2).Primitives = {MakePrimitive(KindPoints, 7, {{1, 1, 1}})};
  scene.Object(2).Translation = {100, -50, -2000};
  EXPECT_TRUE(DrawScene(gl, scene, StartupMaterial()));
  // Each vertex takes the translation of its own object: 30 - 800 = -770 for the first, 1 - 2000 =
  // -1999 for the last.
  const std::vector<GlCall> expected = {Call("Vertex3f", {10, 20, -770}),
                                        Call("Vertex3f", {-1.5, 0.25, -800}),
                                        Call("Vertex3f", {101, -49, -1999})};
  EXPECT_EQ(gl.CallsOf("Vertex3f"), expected);
  // The sum goes to OpenGL and is not written back; otherwise the object would drift further with
  // each drawing.
  EXPECT_EQ(scene.Object(1).Primitives[0].Vertices, stored);
}

// Every colour number in one frame, in and outside the table, with a material of uneven
// factors, and vertex lists that grow and shrink from one primitive to the next: each primitive
// gets its own colour's material and exactly its own vertices.
TEST(DrawScene, EveryColourAndVertexCountInOneFrame) {
  const MaterialSettings m{0.13f, 0.77f, 0.31f, 0.59f, 0.7f, 0.25f};
  std::vector<Primitive> primitives;
  std::vector<GlCall> expected;
  int k = 0;
  for (std::int32_t colour = -1; colour <= 16; ++colour, ++k) {
    VertexList v;
    // The count runs 1, 3, 5, 2, 4 and then repeats: k = 1 gives 1 + 7 % 5 = 3, k = 3 gives 1 + 21
    // % 5 = 2. A buffer reused between primitives would show leftover vertices when the list
    // shrinks.
    for (int i = 0; i < 1 + (k * 7) % 5; ++i)
      v.push_back({float(k), float(i), 0.5f * float(k - i)});
    // The list is copied here, not moved, because the expected vertices are built from it below.
    primitives.push_back(MakePrimitive(KindLineStrip, colour, v));
    expected.push_back(Call("LineWidth", {2}));
    expected.push_back(Call("Begin", {gl::LINE_STRIP}));
    RecordingGlApi material;
    // Recording SetMaterial itself also covers -1 and 16, which must not index the table. What it
    // sends is checked by the SetMaterial tests above.
    SetMaterial(material, m, colour);
    expected.insert(expected.end(), material.Calls().begin(), material.Calls().end());
    // The Z values are multiples of one half, so subtracting 800 is exact in float and no
    // tolerance is needed.
    for (const Point3& p : v) expected.push_back(Call("Vertex3f", {p.X, p.Y, p.Z - 800}));
    expected.push_back(Call("End"));
  }
  RecordingGlApi gl;
  Scene scene = OneObject(primitives, {0, 0, -800});
  EXPECT_TRUE(DrawScene(gl, scene, m));
  EXPECT_EQ(gl.Calls(), expected);
}

// A fault must be found before the primitive's glBegin, for points and lines as well as polygons.
// It ends the whole drawing: neither the good point after it nor the second object is drawn.
TEST(DrawScene, ArithmeticFaultEndsTheDrawingAtThatPrimitive) {
  const float big = 1e30f;
  const struct {
    const char* name;
    Primitive bad;
    Point3 translation;
  } cases[] = {
      {"normal overflows",
       MakePrimitive(KindPolygon, 4, {{0, 0, 0}, {big, 0, 0}, {0, big, 0}}),
       {}},
      {"vertex plus translation overflows",
       MakePrimitive(KindPoints, 4, {{FLT_MAX, 0, 0}}),
       {FLT_MAX, 0, 0}},
      {"line vertex not a number",
       MakePrimitive(KindLineSegments, 4, {{NAN, 0, 0}, {1, 1, 1}}),
       {}},
  };
  for (const auto& c : cases) {
    RecordingGlApi gl;
    Primitive good = MakePrimitive(KindPoints, 2, {{1, 1, 1}});
    Scene scene = OneObject({good, c.bad, good});
    // The good point is shifted too. In the second case its X becomes 1 + FLT_MAX, which rounds to
    // FLT_MAX and stays finite, so it is still drawn, while FLT_MAX + FLT_MAX overflows.
    scene.Object(1).Translation = c.translation;
    scene.LoadedCount = 2;
    scene.Object(2).Primitives = {good};
    EXPECT_FALSE(DrawScene(gl, scene, StartupMaterial())) << c.name;
    // Only the first primitive was drawn, and no glBegin is left open.
    EXPECT_EQ(gl.CallsOf("Begin").size(), 1u) << c.name;
    EXPECT_EQ(gl.CallsOf("End").size(), 1u) << c.name;
    EXPECT_EQ(gl.Calls().back(), Call("End")) << c.name;
  }
}

}  // namespace
}  // namespace kivo
