// Tests of a whole motion run's end places against the viewer's ten steps.
#include "scene/motion_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "scene/load_object.h"
#include "scene/motion.h"
#include "scene/turns.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// A triangle (vertices 1..3), a line (4, 5) and three points (6..8), with the groups given.
std::string Model(const std::string& groups) {
  return " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
         " 2 2 15 2 0 0 0 0 0 10\r\n"
         " 2 1 3 3 1.5 2.25 -3 7 7 7 -0.1 0.3 0.7\r\n" +
         groups;
}

// Joins the vertices in primitive order, so index v holds running number v + 1: the line's first
// vertex, number 4, is at index 3.
std::vector<Point3> Vertices(const ObjectSlot& object) {
  std::vector<Point3> all;
  for (const Primitive& p : object.Primitives)
    all.insert(all.end(), p.Vertices.begin(), p.Vertices.end());
  return all;
}

// The real motion on a copy of the scene: the key, then frames until the run is over.
std::vector<Point3> AfterViewerRun(const Scene& scene, std::int32_t g) {
  Scene copy = scene;
  // A loaded group is at rest with its step pointing backwards, so it must be reversed before the
  // frames. A displacement of 5 is loaded as -0.5, reversed to 0.5, and ten frames add up to 5.
  ReverseMotion(copy, 1, g);
  for (int frame = 0; frame < DefaultStepCount; ++frame) StepAllMotions(copy);
  return Vertices(copy.Object(1));
}

struct Case {
  const char* name;
  std::string groups;
  std::int32_t group;
  std::vector<std::int64_t> moved;  // running numbers the run moves
  double turn = 0.0;                // RotateObjectY before the run, radians
  bool runBefore = false;           // one whole run made before: the next goes back
};

TEST(FullRun, EndsWhereTheViewersTenFramesLeaveEveryVertex) {
  // Entries are sorted and the walk waits at one it cannot match. A 0 comes first and blocks the 3
  // after it, while 9 comes after 8, so 8 still moves. Vertex 6 belongs to both groups numbered 2,
  // yet is listed once, with both displacements in its Shift.
  const Case cases[] = {
      {"one group", " 3 1 0 0 5 2 4 5\r\n", 1, {4, 5}},
      // The walk never meets a repeat, so it holds there: 5 does not move.
      {"a vertex listed twice", " 3 1 1 2 3 3 2 2 5\r\n", 1, {2}},
      {"an entry below 1 holds the walk", " 3 1 1 2 3 2 0 3\r\n", 1, {}},
      {"an entry past the last vertex", " 3 1 1 2 3 2 8 9\r\n", 1, {8}},
      {"two groups of one number", " 3 2 0.3 0 0 2 1 6\r\n 3 2 0 0.7 0 2 6 7\r\n", 2, {1, 6, 7}},
      {"the other number is left alone", " 3 1 1 1 1 1 1\r\n 3 2 4 4 4 1 2\r\n", 2, {2}},
      {"turned axes", " 3 1 0.1 0.2 0.3 3 1 4 8\r\n", 1, {1, 4, 8}, 0.7},
      {"after a run, back", " 3 1 0 0.9 0 2 6 8\r\n", 1, {6, 8}, 0.0, true},
  };
  for (const Case& c : cases) {
    test::TempDir dir;
    test::RecordingReporter reporter;
    Scene scene;
    ASSERT_EQ(AddObjectFromFile(scene, dir.Write("m.t3g", Model(c.groups)), reporter), 1) << c.name;
    ASSERT_TRUE(reporter.messages.empty()) << c.name;
    if (c.turn != 0.0) RotateObjectY(scene, 1, c.turn);
    if (c.runBefore)
      scene = [&] {
        // This run leaves the group at its far end, so the run under test goes back: its Shift is
        // about (0, -0.9, 0), not (0, 0.9, 0).
        Scene moved = scene;
        ReverseMotion(moved, 1, c.group);
        for (int frame = 0; frame < DefaultStepCount; ++frame) StepAllMotions(moved);
        return moved;
      }();
    // Taken after the turn and any earlier run, so that Shift is measured from where the compared
    // run begins.
    const std::vector<Point3> start = Vertices(scene.Object(1));
    const std::vector<Point3> viewer = AfterViewerRun(scene, c.group);

    const std::vector<VertexRun> runs = FullRun(scene.Object(1), c.group);
    std::vector<std::int64_t> moved;
    for (const VertexRun& run : runs) {
      moved.push_back(run.Running);
      const std::size_t v = static_cast<std::size_t>(run.Running - 1);
      // End must match exactly, including the rounding gathered over the separate steps. Adding
      // Shift to the start in one go rounds differently, so that sum is only compared within 1e-5.
      EXPECT_EQ(run.End, viewer[v]) << c.name << ", vertex " << run.Running;
      EXPECT_NEAR(start[v].X + run.Shift.X, viewer[v].X, 1e-5) << c.name;
      EXPECT_NEAR(start[v].Y + run.Shift.Y, viewer[v].Y, 1e-5) << c.name;
      EXPECT_NEAR(start[v].Z + run.Shift.Z, viewer[v].Z, 1e-5) << c.name;
    }
    // Compares the order as well: the runs come in ascending running number, each vertex once.
    EXPECT_EQ(moved, c.moved) << c.name;
    // Every vertex the run does not name stays where the viewer leaves it.
    for (std::size_t v = 0; v < start.size(); ++v) {
      if (std::find(moved.begin(), moved.end(), std::int64_t(v + 1)) == moved.end()) {
        EXPECT_EQ(start[v], viewer[v]) << c.name << ", vertex " << v + 1;
      }
    }
  }
}

TEST(FullRun, ALoadedRunMovesByTheFileDisplacement) {
  test::TempDir dir;
  test::RecordingReporter reporter;
  Scene scene;
  AddObjectFromFile(scene, dir.Write("m.t3g", Model(" 3 4 0 0 5 2 4 5\r\n")), reporter);
  const std::vector<VertexRun> runs = FullRun(scene.Object(1), 4);
  ASSERT_EQ(runs.size(), 2u);
  EXPECT_NEAR(runs[0].Shift.Z, 5.0f, 1e-5f);
  EXPECT_NEAR(runs[1].Shift.Z, 5.0f, 1e-5f);
  // A number that no group carries gives an empty list, not an error.
  EXPECT_TRUE(FullRun(scene.Object(1), 3).empty());
  EXPECT_EQ(PresentGroupNumbers(scene.Object(1)), std::vector<std::int32_t>{4});
}

TEST(FullRun, GroupNumbersAreAscendingAndEachOnce) {
  ObjectSlot object;
  // 7 and 2 are given twice and out of order; only the group number matters here, so steps and
  // vertices stay empty.
  for (std::int32_t g : {7, 2, 7, 100, 2}) object.MotionGroups.push_back({g, {}, {}});
  EXPECT_EQ(PresentGroupNumbers(object), (std::vector<std::int32_t>{2, 7, 100}));
  EXPECT_TRUE(PresentGroupNumbers(ObjectSlot{}).empty());
}

TEST(FullRun, EndsBeforeAStepBeyondTheFloatRangeAsTheViewersRunStops) {
  test::TempDir dir;
  Scene scene;
  test::RecordingReporter reporter;
  // Vertex 1 moves by 1e37 a step from 3e38: four steps fit, the fifth would not.
  AddObjectFromFile(scene,
                    dir.Write("edge.t3g", " 2 2 15 2 3e38 0 0 0 0 10\r\n 3 1 1e38 0 0 2 1 2\r\n"),
                    reporter);
  ASSERT_TRUE(reporter.messages.empty());
  Scene viewer = scene;
  ReverseMotion(viewer, 1, 1);
  int refused = 0;
  for (int frame = 0; frame < DefaultStepCount; ++frame) {
    // The catch is inside the loop so that the remaining frames are still played after the refused
    // one.
    try {
      StepAllMotions(viewer);
    } catch (const FloatRangeError&) {
      ++refused;
    }
  }
  // From 3e38, four steps of 1e37 reach 3.4e38, and the fifth would pass the largest float, about
  // 3.403e38. A single refusal in ten frames shows that the motion has stopped and does not try
  // the step again.
  EXPECT_EQ(refused, 1);
  const std::vector<VertexRun> run = FullRun(scene.Object(1), 1);
  ASSERT_EQ(run.size(), 2u);
  const std::vector<Point3> stopped = Vertices(viewer.Object(1));
  for (const VertexRun& v : run) {
    SCOPED_TRACE(v.Running);
    EXPECT_EQ(v.End, stopped[static_cast<std::size_t>(v.Running - 1)]);
    EXPECT_TRUE(std::isfinite(v.Shift.X) && std::isfinite(v.End.X));
  }
  // Neighbouring floats here are about 2e31 apart, so 1e33 allows for rounding yet is far below
  // one step of 1e37.
  EXPECT_NEAR(run[0].End.X, 3.4e38f, 1e33f);
}

}  // namespace
}  // namespace kivo
