#pragma once
// The numbers a save writes, checked against what the loader reads back, so that a save never
// writes a file that does not load: the loader reads every real in single precision and refuses
// one beyond its range.

#include "scene/float_range.h"
#include "scene/scene_table.h"

namespace kivo {

// Every vertex of objects 1..LoadedCount is a finite float (a coordinate is written as the float
// it is, so that is all it needs). Throws FloatRangeError naming the first object that is not.
void RequireSavableVertices(const Scene& scene);

// A type-3 record's displacement turned by the object's Axes, as the saver writes it with two
// decimals: throws FloatRangeError when a component would read back beyond single precision.
void RequireSavableDisplacement(std::int32_t groupNumber, const double (&turned)[3]);

}  // namespace kivo
