#pragma once
// The fixed OpenGL state, the projection after a size change, and one whole frame.

#include "render/draw_scene.h"
#include "render/gl_api.h"
#include "render/scene_arrays.h"
#include "scene/scene_table.h"
#include "scene/view_settings.h"

namespace kivo {

// Once, right after the context is made current: smoothing, flat shading, the linear
// attenuation of light 1, two-sided lighting, light 0 off and light 1 on.
void InitGL(GlApi& gl);

// After a size change: the viewport covers the client area; the frustum's aspect comes from the
// outer window size (frame and menu included), near plane 3, far plane 20000. An outer size
// without area (a window being minimised) gives the aspect 1 instead of a division by zero.
void ApplyProjection(GlApi& gl, int clientWidth, int clientHeight, int outerWidth, int outerHeight);

// One frame: clear to black, depth test, lights, filled polygons, the scene, swap. It draws the
// scene as it stands and changes nothing: the motions are stepped by whoever shows frames in
// time (the viewer's timer tick, DrawTickFrame), not by every paint. The frame is finished and
// shown even when the drawing stopped at a primitive whose arithmetic failed; returns false
// then. The scene is drawn by `draw`, DrawScene unless asked otherwise.
bool RenderFrame(GlApi& gl, const Scene& scene, const LightSettings& lights,
                 const MaterialSettings& material, SceneDrawer draw = DrawScene);

// The viewer's frame: the same, with the scene drawn from arrays, which are first brought up to
// date with it (SceneArrays::Update).
bool RenderFrame(GlApi& gl, const Scene& scene, const LightSettings& lights,
                 const MaterialSettings& material, SceneArrays& arrays);

}  // namespace kivo
