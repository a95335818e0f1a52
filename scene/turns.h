#pragma once
// Turning an object's stored geometry about one of its coordinate axes through its own origin.
// The object's Axes turn the same way, so motion groups keep moving along the object's own axes.
//
// Each turn, in a right-handed frame, is by minus the angle: seen from the positive end of the
// axis, a positive angle turns the object clockwise. Sine and cosine and every new value are
// computed in double from the old single-precision values, then stored as float.

#include "scene/scene_table.h"

namespace kivo {

void RotateObjectX(Scene& scene, int n, double angle);
void RotateObjectY(Scene& scene, int n, double angle);
void RotateObjectZ(Scene& scene, int n, double angle);

}  // namespace kivo
