#include "scene/motion.h"

#include "scene/motion_step.h"

namespace kivo {
namespace {

void StepGroup(ObjectSlot& object, const MotionGroup& group) {
  const std::vector<std::int32_t>& numbers = group.VertexNumbers;
  if (numbers.empty()) return;
  std::size_t position = 0;
  std::int64_t running = 0;
  for (Primitive& primitive : object.Primitives) {
    for (Point3& v : primitive.Vertices) {
      ++running;
      if (running != numbers[position]) continue;
      StepVertex(v, group.Step, object.Axes);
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
