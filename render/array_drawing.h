#pragma once
// The scene drawn with vertex arrays for `t3g render`: the same pixels as DrawScene's immediate
// mode (the tests compare both, pixel for pixel), in a fraction of Mesa's time. The viewer keeps
// DrawScene.

#include "render/gl_api.h"
#include "scene/scene_table.h"
#include "scene/view_settings.h"

namespace kivo {

// Draws what DrawScene draws, in the same order, on the context current on this thread (gl
// sends to that context too). A run of polygons of one colour goes as triangles from arrays, the
// material set once before the run: polygon v0 v1 ... vn as the triangles (v1 v2 v0),
// (v2 v3 v0), ..., which is how Mesa cuts a polygon itself, each triangle ending in the
// polygon's first vertex, whose light colours a flat-shaded triangle as it colours the polygon.
// Points, lines and what is not drawn go as DrawScene sends them. Ends at a primitive whose
// arithmetic fails as DrawScene does, with everything before it drawn.
bool DrawSceneWithArrays(GlApi& gl, const Scene& scene, const MaterialSettings& material);

}  // namespace kivo
