// A full scene under a long run: 100 objects, the 101st refused, and a million frames of motion
// with small turns between the runs keep every coordinate finite and near where it started.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scene/load_object.h"
#include "scene/motion.h"
#include "scene/save_scene.h"
#include "scene/turns.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

const char* const Examples[] = {"cube.t3g", "wireframe.t3g", "points.t3g"};

void LoadFullScene(Scene& scene, test::RecordingReporter& reporter) {
  for (int i = 0; i < MaxObjects; ++i)
    AddObjectFromFile(scene, test::ExamplePath(Examples[i % 3]), reporter);
}

// The largest distance of a vertex from its object's origin, or infinity when one is not finite.
double LargestReach(const Scene& scene) {
  double reach = 0;
  for (int n = 1; n <= scene.LoadedCount; ++n)
    for (const Primitive& p : scene.Object(n).Primitives)
      for (const Point3& v : p.Vertices) {
        if (!std::isfinite(v.X) || !std::isfinite(v.Y) || !std::isfinite(v.Z)) return INFINITY;
        reach =
            std::max(reach, std::sqrt(double(v.X) * v.X + double(v.Y) * v.Y + double(v.Z) * v.Z));
      }
  return reach;
}

TEST(LongRun, HundredObjectsThenTheNextIsRefused) {
  Scene scene;
  test::RecordingReporter reporter;
  LoadFullScene(scene, reporter);
  EXPECT_TRUE(reporter.messages.empty());
  ASSERT_EQ(scene.LoadedCount, MaxObjects);
  EXPECT_EQ(scene.CurrentObject, MaxObjects);
  const ObjectSlot before = scene.Object(MaxObjects);

  EXPECT_EQ(AddObjectFromFile(scene, test::ExamplePath("cube.t3g"), reporter), 0);
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{ObjectNumberMessage});
  EXPECT_EQ(scene.LoadedCount, MaxObjects);
  EXPECT_EQ(scene.CurrentObject, MaxObjects);
  EXPECT_EQ(scene.Object(MaxObjects).Primitives, before.Primitives);
  EXPECT_EQ(scene.Object(MaxObjects).SourcePath, test::ExamplePath(Examples[(MaxObjects - 1) % 3]));
}

// A million frames: every ten frames the lids are started or sent back (key 1), and once a run
// is over every object is turned a little about all three axes.
TEST(LongRun, MillionFramesOfMotionAndTurnsStayFinite) {
  Scene scene;
  test::RecordingReporter reporter;
  LoadFullScene(scene, reporter);
  const double startReach = LargestReach(scene);
  constexpr int Frames = 1'000'000;
  for (int frame = 0; frame < Frames; ++frame) {
    if (frame % DefaultStepCount == 0) {
      for (int n = 1; n <= scene.LoadedCount; ++n) {
        RotateObjectX(scene, n, 0.011);
        RotateObjectY(scene, n, -0.007);
        RotateObjectZ(scene, n, 0.003);
        ReverseMotion(scene, n, 1);
      }
    }
    StepAllMotions(scene);
    if (frame % 100'000 == 0) {
      ASSERT_LT(LargestReach(scene), startReach + 200) << "frame " << frame;
    }
  }
  // The lids open by 120 and close again: nothing drifts beyond that, nothing turns infinite.
  EXPECT_LT(LargestReach(scene), startReach + 200);
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    const ObjectSlot& object = scene.Object(n);
    for (const auto& row : object.Axes) {
      double length =
          std::sqrt(double(row[0]) * row[0] + double(row[1]) * row[1] + double(row[2]) * row[2]);
      EXPECT_NEAR(length, 1.0, 1e-3) << "object " << n;
    }
  }

  // Still saveable: the file loads back as the same scene up to the two decimals written.
  test::TempDir dir;
  std::string saved = dir.File("after-a-million-frames.t3g");
  ASSERT_NO_THROW(SaveScene(scene, saved));
  Scene reloaded;
  AddObjectFromFile(reloaded, saved, reporter);
  EXPECT_TRUE(reporter.messages.empty());
  std::size_t object = 1, primitive = 0;
  for (const Primitive& p : reloaded.Object(1).Primitives) {
    while (primitive == scene.Object(object).Primitives.size()) {
      ++object;
      primitive = 0;
    }
    const Primitive& original = scene.Object(static_cast<int>(object)).Primitives[primitive++];
    ASSERT_EQ(p.Vertices.size(), original.Vertices.size());
    for (std::size_t k = 0; k < p.Vertices.size(); ++k) {
      EXPECT_NEAR(p.Vertices[k].X, original.Vertices[k].X, 0.0051);
      EXPECT_NEAR(p.Vertices[k].Y, original.Vertices[k].Y, 0.0051);
      EXPECT_NEAR(p.Vertices[k].Z, original.Vertices[k].Z, 0.0051);
    }
  }
  EXPECT_EQ(object, static_cast<std::size_t>(MaxObjects));
  EXPECT_EQ(primitive, scene.Object(MaxObjects).Primitives.size());
}

}  // namespace
}  // namespace kivo
