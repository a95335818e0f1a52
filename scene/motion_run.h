#pragma once
// Where a whole run of a motion group number would take an object's vertices, worked out without
// moving the scene: for exports that carry the motion along (a glTF morph target per group).

#include <cstdint>
#include <vector>

#include "scene/scene_table.h"

namespace kivo {

struct VertexRun {
  std::int64_t Running = 0;  // the vertex's running number, 1-based
  Point3 End;                // where the run leaves it, exactly as the steps store it
  Point3 Shift;              // End minus where it stands, stored as float
};

// The group numbers of the object's motion groups, ascending, each once.
std::vector<std::int32_t> PresentGroupNumbers(const ObjectSlot& object);

// One full run of group number g as a key starts it from rest: every group numbered g has its
// Step negated (as ReverseMotion does) and all of them make StepCount steps, in list order within
// each step, walking the vertices as StepMotion walks them (an entry that is never met holds the
// walk; a vertex of two groups moves twice per step). The axes are those the object has now. A
// step that would take a vertex beyond the float range ends the run before it, as it ends the
// viewer's, so every End is finite.
// Returns the vertices that move, ascending by running number.
std::vector<VertexRun> FullRun(const ObjectSlot& object, std::int32_t g);

}  // namespace kivo
