#pragma once
// One step of a motion group on one vertex, shared by the motion itself and by whatever must
// know where a run leaves a vertex without moving the scene.

#include "scene/float_range.h"
#include "scene/scene_table.h"

namespace kivo {

// Adds factor times one row of the axes to a vertex, each sum stored as float; false, and the
// vertex unchanged, when a sum would leave the float range.
inline bool TryAddAlongAxis(Point3& v, double factor, const float (&row)[3]) {
  const double x = v.X + factor * row[0], y = v.Y + factor * row[1], z = v.Z + factor * row[2];
  if (!FitsFloat(x) || !FitsFloat(y) || !FitsFloat(z)) return false;
  v = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  return true;
}

// Moves a vertex by one step of `step` along the object's axes: X, then Y, then Z. False, with
// v moved by the axes that fitted, when one would not; the motion itself moves a vertex only
// when all three fit.
inline bool TryStepVertex(Point3& v, const Point3& step, const Axes3& axes) {
  return TryAddAlongAxis(v, step.X, axes[0]) && TryAddAlongAxis(v, step.Y, axes[1]) &&
         TryAddAlongAxis(v, step.Z, axes[2]);
}

}  // namespace kivo
