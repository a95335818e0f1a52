#pragma once
// The flat normal of a polygon as the viewer lights it, shared by the drawing and the exports.

#include <optional>

#include "scene/scene_table.h"

namespace kivo {

// The flat normal of a polygon from its first three vertices: the cross product divided by the
// cube root of the sum of its components' cubes (so not of unit length in general); (1, 1, 1)
// for fewer than three vertices. Empty when a result overflows the float range or is not a
// number.
std::optional<Point3> ComputePolygonNormal(const Primitive& polygon);

}  // namespace kivo
