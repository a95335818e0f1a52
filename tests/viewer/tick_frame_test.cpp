// The frame of a timer tick: drawn as the scene stands, then the motions step and the light
// dialog's record takes the last enabled light.
#include "viewer/tick_frame.h"

#include <cmath>

#include <gtest/gtest.h>

#include "scene/float_range.h"
#include "scene/motion.h"
#include "tests/support/lid_scene.h"
#include "tests/support/recording_gl_api.h"

namespace kivo {
namespace {

TEST(DrawTickFrame, MotionStepsAfterDrawingSoItShowsNextFrame) {
  AppState state;
  state.Scene = test::SceneWithLid();
  ReverseMotion(state.Scene, 1, 1);
  std::vector<double> firstZ;
  SceneArrays arrays;  // the view's, kept from frame to frame
  for (int frame = 0; frame < 3; ++frame) {
    RecordingGlApi gl;
    EXPECT_TRUE(DrawTickFrame(gl, arrays, state));
    // The lid is a run too short for DrawArrays: sent in immediate mode.
    firstZ.push_back(gl.CallsOf("Vertex3f").at(0).Args.at(2));
    EXPECT_EQ(gl.Calls().back().Function, "SwapBuffers");
  }
  // The first frame shows the lid where it was; each later one a further step of 5 along Z.
  ASSERT_EQ(firstZ.size(), 3u);
  EXPECT_EQ(firstZ[0], -800);
  EXPECT_EQ(std::abs(firstZ[1] - firstZ[0]), 5);
  EXPECT_EQ(firstZ[2] - firstZ[1], firstZ[1] - firstZ[0]);
}

TEST(DrawTickFrame, TheMotionStepsWhenTheDrawingStops) {
  AppState state;
  state.Scene = test::SceneWithLid();
  Primitive bad;
  bad.Kind = KindPolygon;
  bad.Vertices = {{0, 0, 0}, {1e30f, 0, 0}, {0, 1e30f, 0}};  // its normal overflows
  state.Scene.Object(1).Primitives.insert(state.Scene.Object(1).Primitives.begin(), bad);
  ReverseMotion(state.Scene, 1, 1);
  RecordingGlApi gl;
  SceneArrays arrays;
  EXPECT_FALSE(DrawTickFrame(gl, arrays, state));
  EXPECT_EQ(gl.Calls().back().Function, "SwapBuffers");
  // The lid's first vertex moved by one step.
  EXPECT_EQ(std::abs(state.Scene.Object(1).Primitives[1].Vertices[0].Z), 5);
}

TEST(DrawTickFrame, TheLightDialogsRecordTakesTheLastEnabledLight) {
  AppState state;
  state.Lights.EditedLight.SpotExponent = 3.0f;
  RecordingGlApi gl;
  SceneArrays arrays;
  DrawTickFrame(gl, arrays, state);
  EXPECT_EQ(state.Lights.EditedLight, state.Lights.Light(1)) << "the copy includes Enabled";
}

// A refused step: the frame has been shown, then the error; the motion is stopped.
TEST(DrawTickFrame, ARefusedStepComesAfterTheShownFrame) {
  AppState state;
  state.Scene = test::SceneWithLid();
  state.Scene.Object(1).MotionGroups[0].Step = {0, 0, 3.4e38f};
  // One vertex at each end of the range: a step either way leaves it.
  state.Scene.Object(1).Primitives[0].Vertices[0].Z = 3.4e38f;
  state.Scene.Object(1).Primitives[0].Vertices[1].Z = -3.4e38f;
  ReverseMotion(state.Scene, 1, 1);
  RecordingGlApi gl;
  SceneArrays arrays;
  EXPECT_THROW(DrawTickFrame(gl, arrays, state), FloatRangeError);
  EXPECT_EQ(gl.Calls().back().Function, "SwapBuffers");
  EXPECT_EQ(state.Scene.Object(1).MotionState[1], MotionAtRest);
}

}  // namespace
}  // namespace kivo
