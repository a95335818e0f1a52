#pragma once
// Turning an object's stored geometry about one of its coordinate axes through its own origin.
// The object's Axes turn the same way, so motion groups keep moving along the object's own axes.
//
// Each turn, in a right-handed frame, is by minus the angle: seen from the positive end of the
// axis, a positive angle turns the object clockwise. Sine and cosine and every new value are
// computed in double from the old single-precision values, then stored as float.
//
// A turn is all or nothing: every new value is worked out and checked before any is stored. An
// angle that is not finite, or a coordinate that would leave the single-precision range, throws
// FloatRangeError (scene/float_range.h) and leaves the scene as it was.

#include "scene/float_range.h"
#include "scene/scene_table.h"

namespace kivo {

enum class TurnAxis { X, Y, Z };

void RotateObjectX(Scene& scene, int n, double angle);
void RotateObjectY(Scene& scene, int n, double angle);
void RotateObjectZ(Scene& scene, int n, double angle);
void RotateObject(Scene& scene, int n, TurnAxis axis, double angle);

// Turns objects 1..LoadedCount, as the keys and the tool do: every object is checked before
// the first one turns, so a refusal leaves all of them as they were.
void RotateEveryObject(Scene& scene, TurnAxis axis, double angle);

}  // namespace kivo
