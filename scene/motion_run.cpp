// A full run of a motion group number, step by step on just the vertices it moves.

#include "scene/motion_run.h"

#include <algorithm>

#include "scene/motion_step.h"

namespace kivo {
namespace {

// The running numbers that StepMotion's walk moves for one group: the walk compares each vertex
// with the entry at its position only, so an entry not above the one met before it (or beyond
// the last vertex) is never met and holds the walk there.
void WalkedNumbers(const MotionGroup& group, std::int64_t vertexCount, std::int32_t groupIndex,
                   std::vector<std::pair<std::int64_t, std::int32_t>>& out) {
  std::int64_t previous = 0;
  for (std::int32_t number : group.VertexNumbers) {
    if (number <= previous || number > vertexCount) return;
    out.emplace_back(number, groupIndex);
    previous = number;
  }
}

}  // namespace

std::vector<std::int32_t> PresentGroupNumbers(const ObjectSlot& object) {
  std::vector<std::int32_t> numbers;
  for (const MotionGroup& group : object.MotionGroups) numbers.push_back(group.GroupNumber);
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

std::vector<VertexRun> FullRun(const ObjectSlot& object, std::int32_t g) {
  // The groups of this number in list order, with the step a start from rest gives them.
  std::vector<Point3> steps;
  std::vector<std::pair<std::int64_t, std::int32_t>> moves;  // running number, group index
  const std::int64_t vertexCount = object.TotalVertexCount();
  for (const MotionGroup& group : object.MotionGroups) {
    if (group.GroupNumber != g) continue;
    steps.push_back({group.Step.X * -1.0f, group.Step.Y * -1.0f, group.Step.Z * -1.0f});
    WalkedNumbers(group, vertexCount, static_cast<std::int32_t>(steps.size() - 1), moves);
  }
  // By vertex; a vertex's groups stay in list order, the order a step moves it in.
  std::stable_sort(moves.begin(), moves.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });

  std::vector<VertexRun> runs;
  std::size_t primitive = 0;
  std::int64_t primitiveStart = 1;  // running number of the primitive's first vertex
  for (std::size_t i = 0; i < moves.size();) {
    const std::int64_t running = moves[i].first;
    std::size_t end = i;
    while (end < moves.size() && moves[end].first == running) ++end;
    while (running >= primitiveStart + object.Primitives[primitive].VertexCount()) {
      primitiveStart += object.Primitives[primitive].VertexCount();
      ++primitive;
    }
    const Point3 start =
        object.Primitives[primitive].Vertices[static_cast<std::size_t>(running - primitiveStart)];
    Point3 v = start;
    for (std::int32_t s = 0; s < object.StepCount; ++s)
      for (std::size_t k = i; k < end; ++k)
        StepVertex(v, steps[static_cast<std::size_t>(moves[k].second)], object.Axes);
    runs.push_back(
        {running,
         v,
         {static_cast<float>(double(v.X) - start.X), static_cast<float>(double(v.Y) - start.Y),
          static_cast<float>(double(v.Z) - start.Z)}});
    i = end;
  }
  return runs;
}

}  // namespace kivo
