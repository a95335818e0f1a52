#pragma once
// One object's drawn primitives regrouped as glTF primitives: points, separate segments and
// polygons (as triangle fans with their flat normal) merged per colour, each line strip alone.

#include <cstdint>
#include <vector>

#include "scene/scene_table.h"

namespace kivo {

enum class GltfMode : int { Points = 0, Lines = 1, LineStrip = 3, Triangles = 4 };

// One shift of a morph target: a vertex of the part and how far it moves.
struct GltfTargetEntry {
  std::uint32_t Index = 0;
  Point3 Shift;
};

struct GltfPart {
  GltfMode Mode = GltfMode::Points;
  int Material = 0;  // the colour number, 0..15
  std::vector<Point3> Positions;
  Point3 Low, High;             // the least and greatest coordinates of Positions
  std::vector<Point3> Normals;  // Triangles only: unit length, one per vertex
  std::vector<std::uint32_t> Indices;
  // Per morph target (one per group number of the object, ascending), ascending by Index.
  std::vector<std::vector<GltfTargetEntry>> Targets;
};

struct GltfObjectGeometry {
  std::vector<GltfPart> Parts;
  std::vector<std::int32_t> GroupNumbers;  // the morph targets' group numbers, ascending
  std::int64_t LeftOut = 0;                // primitives the viewer does not draw
};

// The primitives of one object in its own coordinates (vertices where they stand; the object's
// Translation belongs to its node). Kinds other than 1..4 are left out and counted, and so is a
// polygon whose normal the viewer could not compute (it would end the viewer's frame) or a
// primitive with a coordinate that is not a finite number. What OpenGL would not draw is not
// written: a polygon of fewer than 3 vertices, a strip of one, the odd last vertex of segments.
GltfObjectGeometry BuildObjectGeometry(const ObjectSlot& object);

}  // namespace kivo
