// Starts, sends back and steps the motion groups, each step checked before any vertex moves.
#include "scene/motion.h"

#include <algorithm>
#include <string>
#include <vector>

#include "scene/motion_step.h"

namespace kivo {
namespace {

// Where one vertex goes in a step, worked out before any vertex moves.
struct PlannedMove {
  std::int64_t Running;  // the vertex's running number
  Point3* Vertex;
  Point3 To;
};

// Adds one group's moves to the plan, which is kept in running order: a vertex that an earlier
// group of the same number moves goes on from where that move takes it. False when a move
// would leave the float range.
bool PlanGroup(ObjectSlot& object, const MotionGroup& group, std::vector<PlannedMove>& plan) {
  const std::vector<std::int32_t>& numbers = group.VertexNumbers;
  if (numbers.empty()) return true;
  const std::size_t planned = plan.size();
  std::size_t earlier = 0;  // the first planned move not before the current vertex
  std::size_t position = 0;
  std::int64_t running = 0;
  for (Primitive& primitive : object.Primitives) {
    for (Point3& v : primitive.Vertices) {
      ++running;
      if (running != numbers[position]) continue;
      while (earlier < planned && plan[earlier].Running < running) ++earlier;
      if (earlier < planned && plan[earlier].Running == running) {
        if (!TryStepVertex(plan[earlier].To, group.Step, object.Axes)) return false;
      } else {
        PlannedMove move{running, &v, v};
        if (!TryStepVertex(move.To, group.Step, object.Axes)) return false;
        plan.push_back(move);
      }
      // Stay on the last entry when there is no next one.
      if (position + 1 < numbers.size()) ++position;
    }
  }
  std::inplace_merge(
      plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(planned), plan.end(),
      [](const PlannedMove& a, const PlannedMove& b) { return a.Running < b.Running; });
  return true;
}

std::string RefusedStep(int n, int g) {
  return "Floating-point overflow: a step of motion group " + std::to_string(g) + " of object " +
         std::to_string(n) + " would move a vertex beyond the single-precision range";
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
  std::vector<PlannedMove> plan;
  for (const MotionGroup& group : object.MotionGroups) {
    if (group.GroupNumber == g && !PlanGroup(object, group, plan))
      throw FloatRangeError(RefusedStep(n, g) + "; nothing moved");
  }
  for (const PlannedMove& move : plan) *move.Vertex = move.To;
}

void StepAllMotions(Scene& scene) {
  int refused = 0;
  std::string first;
  for (int s = 1; s <= scene.LoadedCount; ++s) {
    ObjectSlot& object = scene.Object(s);
    for (int g = 1; g <= MaxGroupNumber; ++g) {
      if (object.MotionState[g] <= 0) continue;
      try {
        StepMotion(scene, s, g);
        object.MotionState[g] -= 1;
      } catch (const FloatRangeError&) {
        object.MotionState[g] = MotionAtRest;  // the run ends where it stands
        if (refused++ == 0) first = RefusedStep(s, g);
      }
    }
  }
  if (refused == 0) return;
  std::string text = first + "; the motion stopped where it stands";
  if (refused > 1) text += " (and " + std::to_string(refused - 1) + " more)";
  throw FloatRangeError(text);
}

}  // namespace kivo
