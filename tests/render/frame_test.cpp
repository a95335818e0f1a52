/*
 * Checks the start-up state, the projection and the course of a frame by handing a RecordingGlApi
 * to the function under test and comparing the recorded calls with a list built by hand. Where
 * whole lists are compared, an added, dropped or moved call fails the test. RenderFrame also
 * changes what it is given: it writes EditedLight in the LightSettings and steps running motions
 * in the Scene, so the frame tests look at those objects after the call too.
 */
#include "render/frame.h"

#include <cmath>

#include <gtest/gtest.h>

#include "render/lights.h"
#include "scene/motion.h"
#include "tests/render/gl_calls.h"

namespace kivo {
namespace {

using test::Call;
using test::Concat;

TEST(InitGL, TheNineCallsInOrder) {
  RecordingGlApi gl;
  InitGL(gl);
  const std::vector<GlCall> expected = {
      Call("Enable", {gl::LINE_SMOOTH}),
      Call("Enable", {gl::POINT_SMOOTH}),
      Call("Enable", {gl::POLYGON_SMOOTH}),
      Call("ShadeModel", {gl::FLAT}),
      Call("Lightf", {gl::LIGHT1, gl::LINEAR_ATTENUATION, 0.2f}),
      Call("Enable", {gl::LIGHTING}),
      Call("LightModelf", {gl::LIGHT_MODEL_TWO_SIDE, 1}),
      Call("Disable", {gl::LIGHT0}),
      Call("Enable", {gl::LIGHT1}),
  };
  EXPECT_EQ(gl.Calls(), expected);
}

TEST(ApplyProjection, ViewportFromClientAndAspectFromOuterSize) {
  // The second row tells the two sizes apart: the client area is square, but the outer size gives
  // 1 / (800 / 400) = 0.5.
  const struct {
    int clientWidth, clientHeight, outerWidth, outerHeight;
    double top;  // the frustum's top; bottom is -top
  } cases[] = {
      {779, 508, 795, 567, 1 / (795.0 / 567.0)},  // the main window at its start size
      {400, 400, 800, 400, 0.5},
      {0, 0, 0, 0, 1.0},  // no area: aspect 1, no division by zero
      {10, -5, 300, -1, 1.0},
  };
  for (const auto& c : cases) {
    RecordingGlApi gl;
    ApplyProjection(gl, c.clientWidth, c.clientHeight, c.outerWidth, c.outerHeight);
    // The viewport clamps each side on its own, so the client size 10 x -5 becomes 10 x 0; OpenGL
    // rejects a negative size. The list ends in MODELVIEW with an identity matrix, so later matrix
    // calls do not alter the projection.
    const std::vector<GlCall> expected = {
        Call("Viewport",
             {0, 0, double(std::max(c.clientWidth, 0)), double(std::max(c.clientHeight, 0))}),
        Call("MatrixMode", {gl::PROJECTION}),
        Call("LoadIdentity"),
        Call("Frustum", {-1, 1, -c.top, c.top, 3, 20000}),
        Call("MatrixMode", {gl::MODELVIEW}),
        Call("LoadIdentity"),
    };
    EXPECT_EQ(gl.Calls(), expected) << c.outerWidth << "x" << c.outerHeight;
  }
}

// Pins the result as a plain number, 567 / 795 = 0.7132, instead of repeating the formula used in
// the table above.
TEST(ApplyProjection, StartSizeGivesTheKnownFrustum) {
  RecordingGlApi gl;
  ApplyProjection(gl, 779, 508, 795, 567);
  const GlCall frustum = gl.CallsOf("Frustum").at(0);
  EXPECT_NEAR(frustum.Args[2], -0.7132, 1e-4);
  EXPECT_NEAR(frustum.Args[3], 0.7132, 1e-4);
}

std::vector<GlCall> FrameStart() {
  return {Call("Clear", {gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT}),
          Call("ClearColor", {0, 0, 0, 0}), Call("Enable", {gl::DEPTH_TEST})};
}

TEST(RenderFrame, EmptySceneClearsSetsLightsAndSwaps) {
  RecordingGlApi gl;
  Scene scene;
  LightSettings lights;
  // The light calls come from a second recorder, so this test fixes their place in the frame and
  // not their content. SetupLights writes to its settings, hence the separate copy.
  RecordingGlApi lightsOnly;
  LightSettings lightsCopy;
  SetupLights(lightsOnly, lightsCopy);

  EXPECT_TRUE(RenderFrame(gl, scene, lights, StartupMaterial()));
  const std::vector<GlCall> expected =
      Concat({FrameStart(),
              lightsOnly.Calls(),
              {Call("PolygonMode", {gl::FRONT_AND_BACK, gl::FILL}), Call("SwapBuffers")}});
  EXPECT_EQ(gl.Calls(), expected);
  EXPECT_EQ(lights.EditedLight, lights.Light1);
}

// A square lid (object 1) whose four vertices move by (0, 0, 5) per step in group 1.
Scene SceneWithLid() {
  Scene scene;
  scene.LoadedCount = 1;
  ObjectSlot& lid = scene.Object(1);
  Primitive square;
  square.Kind = KindPolygon;
  square.Colour = 12;
  square.Vertices = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
  lid.Primitives = {square};
  MotionGroup group;
  group.GroupNumber = 1;
  group.Step = {0, 0, 5};
  // Vertex numbers count from 1, so 1 to 4 name the whole square.
  group.VertexNumbers = {1, 2, 3, 4};
  lid.MotionGroups = {group};
  // The group starts at rest; tests that need it moving call ReverseMotion first.
  lid.MotionState[1] = MotionAtRest;
  lid.Translation = {0, 0, -800};
  return scene;
}

TEST(RenderFrame, MotionStepsAfterDrawingSoItShowsNextFrame) {
  Scene scene = SceneWithLid();
  LightSettings lights;
  ReverseMotion(scene, 1, 1);
  std::vector<double> firstZ;
  for (int frame = 0; frame < 3; ++frame) {
    RecordingGlApi gl;
    RenderFrame(gl, scene, lights, StartupMaterial());
    // A new recorder for each frame makes entry 0 this frame's first vertex. Its Z already
    // contains the lid's translation: 0 + -800.
    firstZ.push_back(gl.CallsOf("Vertex3f").at(0).Args[2]);
    EXPECT_EQ(gl.Calls().back(), Call("SwapBuffers"));
  }
  // The first frame shows the lid where it was; each later one a further step of 5 along Z.
  ASSERT_EQ(firstZ.size(), 3u);
  EXPECT_EQ(firstZ[0], -800);
  EXPECT_EQ(std::abs(firstZ[1] - firstZ[0]), 5);
  // Equal differences also show that the direction stays the same from frame to frame.
  EXPECT_EQ(firstZ[2] - firstZ[1], firstZ[1] - firstZ[0]);
}

TEST(RenderFrame, FrameIsFinishedWhenTheDrawingStops) {
  Scene scene = SceneWithLid();
  Primitive bad;
  bad.Kind = KindPolygon;
  // Edges of 1e30 give a cross product of 1e60, far above the float limit of about 3.4e38, so no
  // usable normal comes out. As the first primitive it stops the drawing before any Begin.
  bad.Vertices = {{0, 0, 0}, {1e30f, 0, 0}, {0, 1e30f, 0}};
  scene.Object(1).Primitives.insert(scene.Object(1).Primitives.begin(), bad);
  ReverseMotion(scene, 1, 1);
  LightSettings lights;
  RecordingGlApi gl;
  EXPECT_FALSE(RenderFrame(gl, scene, lights, StartupMaterial()));
  EXPECT_TRUE(gl.CallsOf("Begin").empty());
  EXPECT_EQ(gl.Calls().back(), Call("SwapBuffers"));
  // The motion still stepped: the lid's first vertex moved by one step.
  EXPECT_EQ(std::abs(scene.Object(1).Primitives[1].Vertices[0].Z), 5);
}

}  // namespace
}  // namespace kivo
