// The view's vertex arrays following the scene: what each kind of change makes again or writes
// again, and that arrays followed through changes send exactly the calls of arrays made afresh.
// (Their pictures against immediate mode: tests/viewer/viewer_frame_test.cpp.)
#include "render/scene_arrays.h"

#include <gtest/gtest.h>

#include <functional>

#include "scene/motion.h"
#include "scene/polygon_normal.h"
#include "scene/turns.h"
#include "tests/support/hard_scenes.h"
#include "tests/support/lid_scene.h"
#include "tests/support/recording_gl_api.h"

namespace kivo {
namespace {

std::vector<GlCall> CallsOf(const SceneArrays& arrays, bool* complete = nullptr) {
  RecordingGlApi gl;
  const bool drawn = arrays.Draw(gl, StartupMaterial());
  if (complete) *complete = drawn;
  return gl.Calls();
}

std::vector<GlCall> FreshCalls(const Scene& scene, bool* complete = nullptr) {
  SceneArrays fresh(SceneArrays::Use::Once);
  fresh.Update(scene);
  return CallsOf(fresh, complete);
}

// Two objects: the lid (one square, its motion group moving all four vertices) beside a grid
// of ten squares in two colours, a line and points.
Scene TwoObjects() {
  Scene scene = test::SceneWithLid();
  scene.LoadedCount = 2;
  ObjectSlot& grid = scene.Object(2);
  for (int i = 0; i < 10; ++i) {
    const float x = 20.0f * i;
    grid.Primitives.push_back(
        test::Polygon(i < 5 ? 3 : 7, {{x, 50, 0}, {x + 15, 50, 0}, {x + 15, 65, 0}, {x, 65, 0}}));
  }
  grid.Primitives.push_back(test::Polygon(2, {{0, 80, 0}, {100, 90, 0}}, KindLineSegments));
  grid.Primitives.push_back(test::Polygon(4, {{0, 100, 0}, {10, 100, 0}}, KindPoints));
  grid.Translation = {-50, 0, -700};
  return scene;
}

struct ChangeCase {
  const char* name;
  std::function<void(Scene&)> change;
  int objectsBuilt;
  std::int64_t primitivesRewritten;
};

TEST(SceneArrays, EachChangeRedoesOnlyWhatItChanged) {
  const ChangeCase cases[] = {
      {"nothing", [](Scene&) {}, 0, 0},
      {"a motion step of the lid",
       [](Scene& s) {
         ReverseMotion(s, 1, 1);
         StepAllMotions(s);
       },
       0, 1},
      {"one vertex of one square", [](Scene& s) { s.Object(2).Primitives[3].Vertices[2].Z = 4; }, 0,
       1},
      {"the line's end", [](Scene& s) { s.Object(2).Primitives[10].Vertices[1].X = 120; }, 0, 1},
      {"a turn of the grid", [](Scene& s) { RotateObject(s, 2, TurnAxis::Y, 0.2); }, 0, 12},
      {"the lid's depth", [](Scene& s) { s.Object(1).Translation.Z -= 5; }, 1, 0},
      {"a colour", [](Scene& s) { s.Object(2).Primitives[4].Colour = 7; }, 1, 0},
      {"a primitive more",
       [](Scene& s) { s.Object(1).Primitives.push_back(s.Object(2).Primitives[0]); }, 1, 0},
      {"a vertex fewer", [](Scene& s) { s.Object(2).Primitives[0].Vertices.pop_back(); }, 1, 0},
      {"an object merged", [](Scene& s) { s.Object(++s.LoadedCount) = s.Object(1); }, 1, 0},
      {"a square that now overflows",
       [](Scene& s) { s.Object(2).Primitives[6].Vertices[0].X = 3e38f; }, 1, 0},
      {"an object cleared", [](Scene& s) { ClearObject(s, 2); }, 1, 0},
  };
  for (const ChangeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Scene scene = TwoObjects();
    SceneArrays arrays;
    arrays.Update(scene);
    EXPECT_EQ(arrays.LastWork().ObjectsBuilt, 2);
    CallsOf(arrays);
    c.change(scene);
    arrays.Update(scene);
    EXPECT_EQ(arrays.LastWork().ObjectsBuilt, c.objectsBuilt);
    EXPECT_EQ(arrays.LastWork().PrimitivesRewritten, c.primitivesRewritten);
    bool followed = false, fresh = false;
    EXPECT_EQ(CallsOf(arrays, &followed), FreshCalls(scene, &fresh));
    EXPECT_EQ(followed, fresh);
    // And back: what changed back is followed as well.
    const Scene before = TwoObjects();
    arrays.Update(before);
    EXPECT_EQ(CallsOf(arrays), FreshCalls(before));
  }
}

TEST(SceneArrays, FollowedThroughTheHardScenesTheCallsAreThoseOfFreshArrays) {
  SceneArrays arrays;
  for (test::SceneCase& c : test::SceneCases()) {
    SCOPED_TRACE(c.name);
    for (int turn = 0; turn < 3; ++turn) {
      arrays.Update(c.scene);
      bool followed = false, fresh = false;
      EXPECT_EQ(CallsOf(arrays, &followed), FreshCalls(c.scene, &fresh));
      EXPECT_EQ(followed, fresh);
      for (int s = 1; s <= c.scene.LoadedCount; ++s) {
        ObjectSlot& object = c.scene.Object(s);
        if (!object.Primitives.empty() && !object.Primitives[0].Vertices.empty())
          object.Primitives[0].Vertices[0].Y += 3.0f;
      }
    }
  }
}

// The calls of one frame, in order: a short run in immediate mode, a long one from the arrays,
// the normal made current before the line strip that it lights, the arrays disabled after.
TEST(SceneArrays, TheCallsOfOneFrame) {
  Scene scene = test::SceneWithLid();
  std::vector<Primitive>& primitives = scene.Object(1).Primitives;
  const std::size_t longRun = SceneArrays::ShortestArrayRun;
  for (std::size_t i = 0; i < longRun; ++i) {
    const float x = 20.0f * static_cast<float>(i);
    primitives.push_back(test::Polygon(3, {{x, 50, 0}, {x + 15, 50, 1}, {x + 15, 65, 2}}));
  }
  primitives.push_back(test::Polygon(5, {{0, 0, 1}, {5, 0, 1}}, KindLineStrip));
  SceneArrays arrays;
  arrays.Update(scene);
  const std::vector<GlCall> calls = CallsOf(arrays);
  std::vector<std::string> functions;
  for (const GlCall& call : calls) {
    if (call.Function != "Materialfv" && call.Function != "Materialf")
      functions.push_back(call.Function);
  }
  const std::vector<std::string> expected = {"EnableClientState",
                                             "EnableClientState",
                                             "VertexPointer",
                                             "NormalPointer",
                                             "Begin",
                                             "Normal3f",
                                             "Vertex3f",
                                             "Vertex3f",
                                             "Vertex3f",
                                             "Vertex3f",
                                             "End",
                                             "DrawArrays",
                                             "DisableClientState",
                                             "Normal3f",
                                             "LineWidth",
                                             "DrawArrays",
                                             "DisableClientState"};
  EXPECT_EQ(functions, expected);
  // The square as immediate mode sends it: its normal, then its vertices in order.
  const Point3 square = *ComputePolygonNormal(primitives[0]);
  EXPECT_EQ(calls.at(5).Args, (std::vector<double>{square.X, square.Y, square.Z}));
  EXPECT_EQ(calls.at(12).Args, (std::vector<double>{10, 0, -800}));  // the second vertex
  // The run: each triangle as (v1 v2 v0), each vertex with the normal.
  const GlCall& run = calls.at(21);
  ASSERT_EQ(run.Function, "DrawArrays");
  ASSERT_EQ(run.Args.size(), 3 + 2 * 9 * longRun);
  EXPECT_EQ(std::vector<double>(run.Args.begin(), run.Args.begin() + 12),
            (std::vector<double>{gl::TRIANGLES, 6, 3 * double(longRun), 15, 50, -799, 15, 65, -798,
                                 0, 50, -800}));
  const Point3 last = *ComputePolygonNormal(primitives[longRun]);
  EXPECT_EQ(std::vector<double>(run.Args.end() - 3, run.Args.end()),
            (std::vector<double>{last.X, last.Y, last.Z}));
  ASSERT_EQ(calls.at(23).Function, "Normal3f");  // before the strip, which it lights
  EXPECT_EQ(calls.at(23).Args, (std::vector<double>{last.X, last.Y, last.Z}));
}

}  // namespace
}  // namespace kivo
