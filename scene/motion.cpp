#include "scene/motion.h"

namespace kivo {
namespace {

// Adds factor times one row of the axes to a vertex, each sum stored as float.
inline void AddAlongAxis(Point3& v, double factor, const float (&row)[3]) {
  v.X = static_cast<float>(v.X + factor * row[0]);
  v.Y = static_cast<float>(v.Y + factor * row[1]);
  v.Z = static_cast<float>(v.Z + factor * row[2]);
}

void StepGroup(ObjectSlot& object, const MotionGroup& group) {
  const std::vector<std::int32_t>& numbers = group.VertexNumbers;
  if (numbers.empty()) return;
  std::size_t position = 0;
  std::int64_t running = 0;
  for (Primitive& primitive : object.Primitives) {
    for (Point3& v : primitive.Vertices) {
      ++running;
      if (running != numbers[position]) continue;
      AddAlongAxis(v, group.Step.X, object.Axes[0]);
      AddAlongAxis(v, group.Step.Y, object.Axes[1]);
      AddAlongAxis(v, group.Step.Z, object.Axes[2]);
      // Stay on the last entry when there is no next one.
      if (position + 1 < numbers.size()) ++position;
    }
  }
}

}  // namespace

void ReverseMotion(Scene& scene, int n, int g) {
  if (g < 1 || g > MaxGroupNumber) return;
  ObjectSlot& object = scene.Object(n);
  std::int32_t& state = object.MotionState[g];
  if (state < 0) return;
  for (MotionGroup& group : object.MotionGroups) {
    if (group.GroupNumber != g) continue;
    group.Step = {group.Step.X * -1.0f, group.Step.Y * -1.0f, group.Step.Z * -1.0f};
  }
  state = object.StepCount - state;
}

void StepMotion(Scene& scene, int n, int g) {
  ObjectSlot& object = scene.Object(n);
  for (const MotionGroup& group : object.MotionGroups) {
    if (group.GroupNumber == g) StepGroup(object, group);
  }
}

void StepAllMotions(Scene& scene) {
  for (int s = 1; s <= scene.LoadedCount; ++s) {
    ObjectSlot& object = scene.Object(s);
    for (int g = 1; g <= MaxGroupNumber; ++g) {
      if (object.MotionState[g] > 0) {
        StepMotion(scene, s, g);
        object.MotionState[g] -= 1;
      }
    }
  }
}

}  // namespace kivo
