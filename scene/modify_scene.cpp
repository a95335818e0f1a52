// Scales, shifts and then turns every loaded object; a change that would overflow changes nothing.
#include "scene/modify_scene.h"

#include <cmath>
#include <optional>
#include <utility>

#include "scene/modify_number.h"
#include "scene/turns.h"

namespace kivo {
namespace {

// One axis of one vertex: the product and then the sum, each rounded to float.
float ScaleAndShift(float value, float scale, float shift) {
  float product = value * scale;
  return product + shift;
}

bool AllFinite(const std::vector<Primitive>& primitives) {
  for (const Primitive& p : primitives)
    for (const Point3& v : p.Vertices)
      if (!std::isfinite(v.X) || !std::isfinite(v.Y) || !std::isfinite(v.Z)) return false;
  return true;
}

}  // namespace

ModifyOutcome ModifyScene(Scene& scene, const ModifyTexts& texts) {
  ModifyOutcome outcome;
  float value[ModifyFieldCount] = {};
  for (int i = 0; i < ModifyFieldCount; ++i) {
    std::optional<float> number = ParseModifyNumber(texts[i]);
    // No early exit on a bad text: the rest are still read, so one call flags every bad field.
    outcome.Bad[i] = !number;
    if (number) {
      value[i] = *number;
    } else {
      ++outcome.BadCount;
    }
  }
  if (!outcome.Applied()) return outcome;

  // Work on copies of the objects, so an overflow part way leaves the scene as it was.
  Scene result;
  result.LoadedCount = scene.LoadedCount;
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    ObjectSlot& object = result.Object(n);
    object.Primitives = scene.Object(n).Primitives;
    std::copy(&scene.Object(n).Axes[0][0], &scene.Object(n).Axes[0][0] + 9, &object.Axes[0][0]);
    for (Primitive& primitive : object.Primitives) {
      for (Point3& v : primitive.Vertices) {
        // The scale acts before the shift: X = 2 with scale 3 and shift 1 becomes 7, not 9.
        v.X = ScaleAndShift(v.X, value[ScaleX], value[ShiftX]);
        v.Y = ScaleAndShift(v.Y, value[ScaleY], value[ShiftY]);
        v.Z = ScaleAndShift(v.Z, value[ScaleZ], value[ShiftZ]);
      }
    }
  }
  constexpr const char* Overflow =
      "Floating-point overflow: a coordinate would be beyond the single-precision range";
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    // Scaling itself reports nothing, e.g. 2e38 times 2 is stored as infinity, so it is caught
    // here before the turns use it.
    if (!AllFinite(result.Object(n).Primitives)) throw ModifyError(Overflow);
    try {
      RotateObjectX(result, n, value[TurnX]);
      RotateObjectY(result, n, value[TurnY]);
      RotateObjectZ(result, n, value[TurnZ]);
    } catch (const FloatRangeError&) {
      throw ModifyError(Overflow);  // a turn that would overflow
    }
  }
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    ObjectSlot& object = scene.Object(n);
    // Only primitives and axes were copied to the scratch object, so assigning the whole slot back
    // would lose its other fields.
    object.Primitives = std::move(result.Object(n).Primitives);
    std::copy(&result.Object(n).Axes[0][0], &result.Object(n).Axes[0][0] + 9, &object.Axes[0][0]);
  }
  return outcome;
}

}  // namespace kivo
