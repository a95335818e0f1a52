// Hands the three light sources to OpenGL, once per frame.
#include "render/lights.h"

namespace kivo {

namespace {

void PassLight(GlApi& gl, GlEnum light, const LightSource& source) {
  // Lightfv reads through a pointer, so single values travel as arrays of one float; each colour
  // takes the shared Alpha as its fourth.
  const float exponent[1] = {source.SpotExponent};
  const float cutoff[1] = {source.SpotCutoff};
  const float ambient[4] = {source.Ambient.R, source.Ambient.G, source.Ambient.B, source.Alpha};
  const float diffuse[4] = {source.Diffuse.R, source.Diffuse.G, source.Diffuse.B, source.Alpha};
  const float specular[4] = {source.Specular.R, source.Specular.G, source.Specular.B, source.Alpha};
  gl.Disable(light);
  // OpenGL transforms the position by the modelview matrix current at this call. With W = 0 it is
  // a direction instead of a place.
  gl.Lightfv(light, gl::POSITION, source.Position);
  gl.Lightfv(light, gl::SPOT_EXPONENT, exponent);
  gl.Lightfv(light, gl::SPOT_DIRECTION, source.SpotDirection);
  gl.Lightfv(light, gl::SPOT_CUTOFF, cutoff);
  gl.Lightfv(light, gl::AMBIENT, ambient);
  gl.Lightfv(light, gl::DIFFUSE, diffuse);
  gl.Lightfv(light, gl::SPECULAR, specular);
  gl.Enable(light);
}

}  // namespace

void SetupLights(GlApi& gl, const LightSettings& lights) {
  const GlEnum glLights[3] = {gl::LIGHT1, gl::LIGHT2, gl::LIGHT3};
  for (int i = 1; i <= 3; ++i) {
    const GlEnum light = glLights[i - 1];
    if (lights.Light(i).Enabled) {
      PassLight(gl, light, lights.Light(i));
    } else {
      // Enabled lights stay on in OpenGL from frame to frame, so a light switched off in the
      // settings must be disabled explicitly.
      gl.Disable(light);
    }
  }
}

}  // namespace kivo
