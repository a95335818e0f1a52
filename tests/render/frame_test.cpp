// The fixed GL state, the projection and the whole frame as call lists.
#include "render/frame.h"

#include <cmath>

#include <gtest/gtest.h>

#include "render/lights.h"
#include "scene/motion.h"
#include "tests/render/gl_calls.h"
#include "tests/support/lid_scene.h"

namespace kivo {
namespace {

using test::Call;
using test::Concat;

// The attenuation of light 1 is set here and is not among the calls SetupLights sends for an
// enabled light, so it rests on this one call. Two-sided lighting makes OpenGL light back faces
// with the reversed normal.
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

// The two sizes have separate jobs. In the second case the client area is square, but the outer
// 800 x 400 gives aspect 2 and so a top of 1 / 2 = 0.5. Negative client sizes become 0 in the
// viewport, and an outer size without area falls back to aspect 1.
TEST(ApplyProjection, ViewportFromClientAndAspectFromOuterSize) {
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
    // glFrustum multiplies the current matrix, so the identity has to be loaded first or repeated
    // calls would pile up. The list ends in modelview mode, leaving the projection out of reach of
    // later matrix calls.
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

// Checks against a number worked out by hand, 567 / 795 = 0.7132, where the test above repeats the
// formula. Args 2 and 3 are bottom and top.
TEST(ApplyProjection, StartSizeGivesTheKnownFrustum) {
  RecordingGlApi gl;
  ApplyProjection(gl, 779, 508, 795, 567);
  const GlCall frustum = gl.CallsOf("Frustum").at(0);
  EXPECT_NEAR(frustum.Args[2], -0.7132, 1e-4);
  EXPECT_NEAR(frustum.Args[3], 0.7132, 1e-4);
}

// The calls that open a frame, ahead of the lights. Depth is cleared along with colour, or depths
// from the previous frame would hide parts of the new one.
std::vector<GlCall> FrameStart() {
  return {Call("Clear", {gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT}),
          Call("ClearColor", {0, 0, 0, 0}), Call("Enable", {gl::DEPTH_TEST})};
}

TEST(RenderFrame, EmptySceneClearsSetsLightsAndSwaps) {
  RecordingGlApi gl;
  Scene scene;
  LightSettings lights;
  RecordingGlApi lightsOnly;
  LightSettings lightsCopy;
  // The light calls are recorded separately from equal default settings, so this test fixes their
  // place in the frame and leaves their content to the tests of SetupLights.
  SetupLights(lightsOnly, lightsCopy);

  EXPECT_TRUE(RenderFrame(gl, scene, lights, StartupMaterial()));
  const std::vector<GlCall> expected =
      Concat({FrameStart(),
              lightsOnly.Calls(),
              {Call("PolygonMode", {gl::FRONT_AND_BACK, gl::FILL}), Call("SwapBuffers")}});
  EXPECT_EQ(gl.Calls(), expected);
}

using test::SceneWithLid;

// Drawing changes nothing: frame after frame shows a running motion where it stands, and the
// scene and the lights are left as they were.
TEST(RenderFrame, DrawsTheSceneAsItStands) {
  Scene scene = SceneWithLid();
  ReverseMotion(scene, 1, 1);
  // A copy, not a reference, so that it keeps the state from before the frames.
  const ObjectSlot before = scene.Object(1);
  LightSettings lights;
  lights.EditedLight.SpotExponent = 3.0f;  // not the copy of any light
  const LightSettings lightsBefore = lights;
  for (int frame = 0; frame < 3; ++frame) {
    RecordingGlApi gl;
    EXPECT_TRUE(RenderFrame(gl, scene, lights, StartupMaterial()));
    // The first vertex stays at Z -800 in all three frames: a running motion is not advanced by
    // drawing it.
    EXPECT_EQ(gl.CallsOf("Vertex3f").at(0).Args[2], -800) << "frame " << frame;
    EXPECT_EQ(gl.Calls().back(), Call("SwapBuffers"));
  }
  EXPECT_EQ(scene.Object(1).Primitives, before.Primitives);
  EXPECT_EQ(scene.Object(1).MotionState[1], before.MotionState[1]);
  EXPECT_EQ(lights.EditedLight, lightsBefore.EditedLight);
}

// The bad polygon comes first and its cross product of 1e60 exceeds the float range, so no glBegin
// is sent. RenderFrame reports this with false but still swaps the buffers.
TEST(RenderFrame, FrameIsFinishedWhenTheDrawingStops) {
  Scene scene = SceneWithLid();
  Primitive bad;
  bad.Kind = KindPolygon;
  bad.Vertices = {{0, 0, 0}, {1e30f, 0, 0}, {0, 1e30f, 0}};
  scene.Object(1).Primitives.insert(scene.Object(1).Primitives.begin(), bad);
  ReverseMotion(scene, 1, 1);
  LightSettings lights;
  RecordingGlApi gl;
  EXPECT_FALSE(RenderFrame(gl, scene, lights, StartupMaterial()));
  EXPECT_TRUE(gl.CallsOf("Begin").empty());
  EXPECT_EQ(gl.Calls().back(), Call("SwapBuffers"));
}

}  // namespace
}  // namespace kivo
