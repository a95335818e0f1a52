// The fixed OpenGL state, the projection after a size change, and one whole frame.
#include "render/frame.h"

#include <algorithm>

#include "render/draw_scene.h"
#include "render/lights.h"

namespace kivo {

// Runs before the first frame, since later frames rely on state set here and not repeated by
// SetupLights, such as the two-sided light model.
void InitGL(GlApi& gl) {
  gl.Enable(gl::LINE_SMOOTH);
  gl.Enable(gl::POINT_SMOOTH);
  gl.Enable(gl::POLYGON_SMOOTH);
  gl.ShadeModel(gl::FLAT);
  // PassLight sends no attenuation, so this one call holds for light 1 in all later frames.
  gl.Lightf(gl::LIGHT1, gl::LINEAR_ATTENUATION, Light1LinearAttenuation);
  gl.Enable(gl::LIGHTING);
  gl.LightModelf(gl::LIGHT_MODEL_TWO_SIDE, 1.0f);
  gl.Disable(gl::LIGHT0);
  gl.Enable(gl::LIGHT1);
}

void ApplyProjection(GlApi& gl, int clientWidth, int clientHeight, int outerWidth,
                     int outerHeight) {
  gl.Viewport(0, 0, std::max(clientWidth, 0), std::max(clientHeight, 0));
  gl.MatrixMode(gl::PROJECTION);
  gl.LoadIdentity();
  const bool hasArea = outerWidth > 0 && outerHeight > 0;
  const double aspect = hasArea ? double(outerWidth) / double(outerHeight) : 1.0;
  // An outer size of 800 x 600 gives the aspect 1.333, so top and bottom are +-0.75 against +-1
  // for the sides.
  gl.Frustum(-1.0, 1.0, -1.0 / aspect, 1.0 / aspect, ProjectionNear, ProjectionFar);
  // Leaves an identity modelview matrix current: OpenGL transforms a light's position by that
  // matrix when PassLight sends it, so positions count in the viewer's coordinates.
  gl.MatrixMode(gl::MODELVIEW);
  gl.LoadIdentity();
}

namespace {

// Holds the order of calls for both RenderFrame overloads, which differ only in `draw`. It is
// called before Frame returns, so their lambdas may capture by reference.
template <typename DrawTheScene>
bool Frame(GlApi& gl, const LightSettings& lights, DrawTheScene&& draw) {
  gl.Clear(gl::COLOR_BUFFER_BIT | gl::DEPTH_BUFFER_BIT);
  gl.ClearColor(0.0f, 0.0f, 0.0f, 0.0f);
  gl.Enable(gl::DEPTH_TEST);
  SetupLights(gl, lights);
  gl.PolygonMode(gl::FRONT_AND_BACK, gl::FILL);
  const bool complete = draw();
  gl.SwapBuffers();
  return complete;
}

}  // namespace

bool RenderFrame(GlApi& gl, const Scene& scene, const LightSettings& lights,
                 const MaterialSettings& material, SceneDrawer draw) {
  return Frame(gl, lights, [&] { return draw(gl, scene, material); });
}

bool RenderFrame(GlApi& gl, const Scene& scene, const LightSettings& lights,
                 const MaterialSettings& material, SceneArrays& arrays) {
  return Frame(gl, lights, [&] { return arrays.UpdateAndDraw(gl, scene, material); });
}

}  // namespace kivo
