// The 500,000-triangle model and the motions of the frame benchmarks.
#include "bench/frame_models.h"

#include <array>
#include <cmath>

#include "scene/load_object.h"
#include "scene/motion.h"

namespace kivo::bench {

void MakeTriangleModel(Scene& scene) {
  ClearScene(scene);
  constexpr int N = TriangleModelSquares;
  constexpr double Side = 600.0;
  ObjectSlot& object = scene.Object(1);
  object.MotionState.Fill(MotionAbsent);
  object.Translation = {0.0f, 0.0f, LoadedObjectDepth};
  // As the file writes them: two decimals.
  auto twoDecimals = [](double v) { return static_cast<float>(std::round(v * 100.0) / 100.0); };
  // Indices run from 0 to N inclusive, 1.2 units apart: i = 1 gives x = -298.8 and i = 500 gives
  // 300. Squares that share a corner compute the same point, so the sheet has no gaps.
  auto point = [&](int i, int j) {
    const double x = -Side / 2 + Side * i / N, y = -Side / 2 + Side * j / N;
    const double z = 20.0 * std::sin(i / 17.0) * std::cos(j / 23.0);
    return Point3{twoDecimals(x), twoDecimals(y), twoDecimals(z)};
  };
  object.Primitives.reserve(static_cast<std::size_t>(TriangleModelTriangles));
  std::int32_t id = 2;
  for (int i = 0; i < N; ++i) {
    for (int j = 0; j < N; ++j) {
      // Integer division groups the squares into blocks: i = 30, j = 60 gives 1 + 2 = 3.
      const std::int32_t colour = (i / 25 + j / 25) % 16;
      const Point3 a = point(i, j), b = point(i + 1, j), c = point(i + 1, j + 1),
                   d = point(i, j + 1);
      // Both triangles share the diagonal from a to c and go round in the same direction, so their
      // normals point to the same side of the sheet.
      for (const auto& corners : {std::array{a, b, c}, std::array{a, c, d}}) {
        Primitive triangle;
        triangle.Id = id++;
        triangle.Kind = KindPolygon;
        triangle.Colour = colour;
        triangle.Vertices.assign(corners.begin(), corners.end());
        object.Primitives.push_back(std::move(triangle));
      }
    }
  }
  scene.LoadedCount = 1;
  scene.CurrentObject = 1;
}

void AddRunningMotions(Scene& scene, int vertices) {
  for (int s = 1; s <= scene.LoadedCount; ++s) {
    ObjectSlot& object = scene.Object(s);
    MotionGroup group;
    group.GroupNumber = 1;
    group.Step = {0.0f, 0.0f, 1.0f};
    for (int v = 1; v <= vertices; ++v) group.VertexNumbers.push_back(v);
    // Replaces whatever groups the object had.
    object.MotionGroups = {group};
    // The scene builders here leave every state at MotionAbsent, so the group must be put at rest
    // before ReverseMotion can start it.
    object.MotionState[1] = MotionAtRest;
    ReverseMotion(scene, s, 1);
  }
}

void StepEveryMotion(Scene& scene) {
  for (int s = 1; s <= scene.LoadedCount; ++s) {
    // Restarting comes before the step, so a run that ended moves again in this same call. Objects
    // without group 1 are not at rest and are passed over.
    if (scene.Object(s).MotionState[1] == MotionAtRest) ReverseMotion(scene, s, 1);
  }
  StepAllMotions(scene);
}

}  // namespace kivo::bench
