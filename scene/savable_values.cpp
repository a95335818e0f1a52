// Refuses a save whose vertices or displacements the loader would not read back.
#include "scene/savable_values.h"

#include <cmath>
#include <sstream>
#include <string>

namespace kivo {

void RequireSavableVertices(const Scene& scene) {
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    bool finite = true;
    for (const Primitive& primitive : scene.Object(n).Primitives)
      for (const Point3& v : primitive.Vertices)
        finite = finite && std::isfinite(v.X) && std::isfinite(v.Y) && std::isfinite(v.Z);
    if (!finite) {
      throw FloatRangeError("object " + std::to_string(n) +
                            " holds a coordinate that is not a finite number");
    }
  }
}

void RequireSavableDisplacement(std::int32_t groupNumber, const double (&turned)[3]) {
  // A value this large is a whole number, so its two-decimal text is the value itself, and the
  // loader refuses it exactly when it is not below the bound.
  for (double value : turned) {
    if (FitsFloat(value)) continue;
    std::ostringstream text;
    text << "motion group " << groupNumber << ": the displacement " << value
         << " is beyond the single-precision range and would not load";
    throw FloatRangeError(text.str());
  }
}

}  // namespace kivo
