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

  // Where each moved vertex starts, and the groups that move it, in the order a step does.
  struct Moved {
    std::int64_t Running;
    Point3 Start;
    std::size_t First, End;  // its entries in `moves`
  };
  std::vector<Moved> moved;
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
    moved.push_back(
        {running,
         object.Primitives[primitive].Vertices[static_cast<std::size_t>(running - primitiveStart)],
         i, end});
    i = end;
  }

  // Step by step for all of them at once: a step that would carry any of them beyond the float
  // range is not made, and the run ends where it stands, as the viewer's motion stops there.
  std::vector<Point3> at;
  for (const Moved& m : moved) at.push_back(m.Start);
  std::vector<Point3> next;
  for (std::int32_t s = 0; s < object.StepCount; ++s) {
    next = at;
    bool fits = true;
    for (std::size_t v = 0; v < moved.size() && fits; ++v)
      for (std::size_t k = moved[v].First; k < moved[v].End && fits; ++k)
        fits =
            TryStepVertex(next[v], steps[static_cast<std::size_t>(moves[k].second)], object.Axes);
    // A morph target holds the shift, which must be a float too (only groups that together move
    // a vertex across most of the range could make it overflow).
    for (std::size_t v = 0; v < moved.size() && fits; ++v) {
      const Point3& start = moved[v].Start;
      fits = FitsFloat(double(next[v].X) - start.X) && FitsFloat(double(next[v].Y) - start.Y) &&
             FitsFloat(double(next[v].Z) - start.Z);
    }
    if (!fits) break;
    at.swap(next);
  }

  std::vector<VertexRun> runs;
  for (std::size_t v = 0; v < moved.size(); ++v) {
    const Point3& start = moved[v].Start;
    const Point3& end = at[v];
    runs.push_back(
        {moved[v].Running,
         end,
         {static_cast<float>(double(end.X) - start.X), static_cast<float>(double(end.Y) - start.Y),
          static_cast<float>(double(end.Z) - start.Z)}});
  }
  return runs;
}

}  // namespace kivo
