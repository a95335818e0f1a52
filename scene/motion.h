#pragma once
// Motion groups: sets of an object's vertices that move in StepCount equal steps along the
// object's own axes, started and sent back by the keyboard, stepped once per frame.
//
// A step is all or nothing: where a moved vertex would leave the single-precision range, no
// vertex of that step moves and FloatRangeError (scene/float_range.h) says so.

#include "scene/float_range.h"
#include "scene/scene_table.h"

namespace kivo {

// Starts group number g of object n when it is at rest, or sends it back when it is running.
// Does nothing when the object has no group g (or g is outside 1..100).
void ReverseMotion(Scene& scene, int n, int g);

// Moves the vertices of every group numbered g of object n by one step. Throws FloatRangeError,
// moving nothing, when a vertex would leave the single-precision range.
void StepMotion(Scene& scene, int n, int g);

// One step of every running group number of every loaded object. A group number whose step is
// refused stops where it stands (its MotionState entry becomes 0, at rest) and the others
// still step; then FloatRangeError names the first refused one. Since the refused run has
// stopped, the next frame does not meet it again.
void StepAllMotions(Scene& scene);

}  // namespace kivo
