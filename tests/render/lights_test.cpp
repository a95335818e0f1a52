// The three lights as SetupLights hands them to OpenGL.
#include "render/lights.h"

#include <gtest/gtest.h>

#include "tests/render/gl_calls.h"

namespace kivo {
namespace {

using test::Call;
using test::Concat;
using test::EnabledLightCalls;

// An enabled light is switched off, given its seven parameters and switched on again: nine calls.
// A disabled one gets a single call. The 1 that ends the position makes light 1 a point in space.
TEST(SetupLights, DefaultsDisableLightsTwoAndThreeAndPassLightOne) {
  RecordingGlApi gl;
  LightSettings lights;
  SetupLights(gl, lights);

  const std::vector<GlCall> expected = {
      Call("Disable", {gl::LIGHT1}),
      Call("Lightfv", {gl::LIGHT1, gl::POSITION, 0, 0, 1000, 1}),
      Call("Lightfv", {gl::LIGHT1, gl::SPOT_EXPONENT, 50}),
      Call("Lightfv", {gl::LIGHT1, gl::SPOT_DIRECTION, 0, 0, -1}),
      Call("Lightfv", {gl::LIGHT1, gl::SPOT_CUTOFF, 50}),
      Call("Lightfv", {gl::LIGHT1, gl::AMBIENT, 1, 1, 1, 1}),
      Call("Lightfv", {gl::LIGHT1, gl::DIFFUSE, 1, 1, 1, 1}),
      Call("Lightfv", {gl::LIGHT1, gl::SPECULAR, 1, 1, 1, 1}),
      Call("Enable", {gl::LIGHT1}),
      Call("Disable", {gl::LIGHT2}),
      Call("Disable", {gl::LIGHT3}),
  };
  EXPECT_EQ(gl.Calls(), expected);
}

TEST(SetupLights, LightsOneAndThreeOnArePassedAsTheyAre) {
  RecordingGlApi gl;
  LightSettings lights;
  lights.Light(3).Enabled = true;
  lights.Light(3).Position[0] = -250.0f;
  lights.Light(3).Position[3] = -1.0f;
  lights.Light(3).Diffuse = {0.25f, 0.5f, 0.75f};
  // Alpha becomes the fourth value of the light's colours, as the diffuse call checked at the end
  // shows.
  lights.Light(3).Alpha = 0.4f;
  lights.Light(3).SpotCutoff = 120.0f;  // rejected by OpenGL, but passed on unchanged
  lights.Light(3).SpotExponent = 7.0f;
  lights.Light(3).SpotDirection[1] = 0.5f;
  SetupLights(gl, lights);

  const std::vector<GlCall> expected = Concat({
      EnabledLightCalls(gl::LIGHT1, lights.Light(1)),
      {Call("Disable", {gl::LIGHT2})},
      EnabledLightCalls(gl::LIGHT3, lights.Light(3)),
  });
  EXPECT_EQ(gl.Calls(), expected);
  // Light 1 takes calls 0 to 8 and light 2 call 9, so light 3 starts at 10 with its disable; the
  // cutoff is then call 14 and the diffuse colour call 16. These two lines check the helper's list
  // against numbers written out by hand.
  EXPECT_EQ(gl.Calls()[14], Call("Lightfv", {gl::LIGHT3, gl::SPOT_CUTOFF, 120}));
  EXPECT_EQ(gl.Calls()[16], Call("Lightfv", {gl::LIGHT3, gl::DIFFUSE, 0.25, 0.5, 0.75, 0.4f}));
}

TEST(SetupLights, NoLightOnDisablesAll) {
  RecordingGlApi gl;
  LightSettings lights;
  lights.Light(1).Enabled = false;
  SetupLights(gl, lights);

  const std::vector<GlCall> expected = {
      Call("Disable", {gl::LIGHT1}), Call("Disable", {gl::LIGHT2}), Call("Disable", {gl::LIGHT3})};
  EXPECT_EQ(gl.Calls(), expected);
}

TEST(SetupLights, LightTwoAloneIsPassedAsDirectional) {
  RecordingGlApi gl;
  LightSettings lights;
  lights.Light(1).Enabled = false;
  lights.Light(2).Enabled = true;
  SetupLights(gl, lights);
  // Calls 0 and 1 disable lights 1 and 2, so the position is call 2. Its fourth value is 0, which
  // OpenGL takes as a direction instead of a place.
  EXPECT_EQ(gl.Calls()[2], Call("Lightfv", {gl::LIGHT2, gl::POSITION, 0, 0, 1000, 0}));
}

}  // namespace
}  // namespace kivo
