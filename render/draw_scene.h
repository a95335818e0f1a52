#pragma once
// Draws every primitive of the loaded objects in immediate mode, with its material from the
// colour table and the material settings, and one flat normal per polygon.

#include <array>
#include <cstdint>
#include <optional>

#include "render/gl_api.h"
#include "render/light_settings.h"
#include "scene/scene_table.h"

namespace kivo {

// The 16 base colours, indexed by a primitive's Colour.
extern const std::array<Rgb, 16> ColourTable;

// The base colour for a colour number. The file format allows only 0..15; a number outside
// (possible only in a scene built by hand) is drawn white, colour 15, so the geometry stays
// visible and nothing outside the table is read.
const Rgb& BaseColour(std::int32_t colour);

// Front and back material for colour c: ambient, diffuse, specular and emission are the base
// colour times their factor with Transparency as alpha, then the shininess unchanged.
void SetMaterial(GlApi& gl, const MaterialSettings& material, std::int32_t colour);

// The flat normal of a polygon from its first three vertices: the cross product divided by the
// cube root of the sum of its components' cubes (so not of unit length in general); (1, 1, 1)
// for fewer than three vertices. Empty when a result overflows the float range or is not a
// number; no OpenGL call is made then.
std::optional<Point3> ComputePolygonNormal(const Primitive& polygon);

// Issues glNormal3f with ComputePolygonNormal; returns false (and issues nothing) when that
// failed.
bool PolygonNormal(GlApi& gl, const Primitive& polygon);

// Draws kinds 1 to 4 of objects 1..LoadedCount in order, each vertex moved by its object's
// Translation; other kinds are skipped. When a primitive's arithmetic (its normal, or a vertex
// plus the translation) overflows or is invalid, the drawing of the frame ends before that
// primitive, so nothing half-sent is left open; returns false then, true when all was drawn.
bool DrawScene(GlApi& gl, const Scene& scene, const MaterialSettings& material);

}  // namespace kivo
