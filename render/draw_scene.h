#pragma once
// Draws every primitive of the loaded objects in immediate mode, with its material from the
// colour table and the material settings, and one flat normal per polygon.

#include <array>
#include <cstdint>
#include <optional>

#include "render/gl_api.h"
#include "scene/colour_table.h"
#include "scene/polygon_normal.h"
#include "scene/scene_table.h"
#include "scene/view_settings.h"

namespace kivo {

// The size of points and the width of lines, set before each point or line primitive.
inline constexpr float PrimitivePointSize = 2.0f;
inline constexpr float PrimitiveLineWidth = 2.0f;

// Front and back material for colour c: ambient, diffuse, specular and emission are the base
// colour times their factor with Transparency as alpha, then the shininess unchanged.
void SetMaterial(GlApi& gl, const MaterialSettings& material, std::int32_t colour);

// Draws kinds 1 to 4 of objects 1..LoadedCount in order, each vertex moved by its object's
// Translation; other kinds are skipped. When a primitive's arithmetic (its normal, or a vertex
// plus the translation) overflows or is invalid, the drawing of the frame ends before that
// primitive, so nothing half-sent is left open; returns false then, true when all was drawn.
bool DrawScene(GlApi& gl, const Scene& scene, const MaterialSettings& material);

// One primitive as DrawScene sends it, moved by translation; false when its arithmetic failed
// (then nothing of it was sent). For drawers that send most primitives another way.
bool DrawOnePrimitive(GlApi& gl, const Primitive& p, const Point3& translation,
                      const MaterialSettings& material);

// A way of drawing the scene: DrawScene, or one that gives the same pixels.
using SceneDrawer = bool (*)(GlApi& gl, const Scene& scene, const MaterialSettings& material);

}  // namespace kivo
