#pragma once
// Motion groups: sets of an object's vertices that move in StepCount equal steps along the
// object's own axes, started and sent back by the keyboard, stepped once per frame.

#include "scene/scene_table.h"

namespace kivo {

// Starts group number g of object n when it is at rest, or sends it back when it is running.
// Does nothing when the object has no group g (or g is outside 1..100).
void ReverseMotion(Scene& scene, int n, int g);

// Moves the vertices of every group numbered g of object n by one step.
void StepMotion(Scene& scene, int n, int g);

// One step of every running group number of every loaded object.
void StepAllMotions(Scene& scene);

}  // namespace kivo
