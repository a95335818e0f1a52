// A watched scene loaded again: the fresh scene replaces it only when every file loaded
// completely; what a reload keeps and what it says otherwise.
#include "viewer/scene_reload.h"

#include <filesystem>
#include <functional>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene/load_object.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;

// The second line gives the object its motion group 1. Square has no such line, so a reload from
// it leaves that motion absent.
const std::string Triangle = " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n 3 1 0 0 5 1 1\r\n";
const std::string Square = " 2 4 3 4 0 0 0 20 0 0 20 20 0 0 20 0\r\n";
// Square with one coordinate, 20, spoilt to 2x, so reading fails on the file's first line.
const std::string Damaged = " 2 4 3 4 0 0 0 20 0 0 2x 20 0 0 20 0\r\n";

// Holds a scene whose placement and motion differ from what a fresh load gives, so each test can
// tell a replaced scene from a kept one.
class SceneReloadTest : public ::testing::Test {
 protected:
  // A scene of two objects as the start-up load and a merge make it, then turned, moved and
  // with a motion running, as the viewer leaves it.
  SceneReloadTest() {
    first = dir.Write("first.t3g", Triangle);
    second = dir.Write("second.t3g", Triangle);
    // The order of loading fixes the numbers: first becomes object 1 and second object 2, which
    // the tests rely on.
    AddObjectFromFile(scene, first, reporter);
    AddObjectFromFile(scene, second, reporter);
    for (int n : {1, 2}) {
      scene.Object(n).Translation = {5, 6, 7};
      scene.Object(n).Axes[0][0] = -1;
      scene.Object(n).MotionState[1] = 3;
    }
    scene.CurrentObject = 1;
  }

  test::TempDir dir;
  test::RecordingReporter reporter;
  Scene scene;
  // The paths as written to the temporary directory; the tests rewrite or remove the files under
  // these names.
  std::string first, second;
};

// Only the second file changes, yet both objects return to their loaded place and axes, because
// the reload builds the whole scene anew.
TEST_F(SceneReloadTest, AGoodChangeGivesTheFilesGeometryAndKeepsTheCurrentObject) {
  dir.Write("second.t3g", Square);
  const ReloadOutcome outcome = ReloadScene(scene, SceneFiles(scene));
  EXPECT_TRUE(outcome.Replaced);
  EXPECT_TRUE(outcome.Problems.empty());
  EXPECT_EQ(scene.LoadedCount, 2);
  EXPECT_EQ(scene.CurrentObject, 1);
  EXPECT_EQ(scene.Object(1).SourcePath, first);
  EXPECT_EQ(scene.Object(2).SourcePath, second);
  ASSERT_EQ(scene.Object(2).PrimitiveCount(), 1);
  EXPECT_EQ(scene.Object(2).Primitives[0].Colour, 3);
  EXPECT_EQ(scene.Object(2).Primitives[0].VertexCount(), 4);
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    EXPECT_EQ(scene.Object(n).Translation, (Point3{0, 0, LoadedObjectDepth}));
    EXPECT_EQ(scene.Object(n).Axes[0][0], 1);
  }
  // The motion was set to 3 by the fixture; the reloaded file still has the group, so it starts at
  // rest.
  EXPECT_EQ(scene.Object(1).MotionState[1], MotionAtRest);
  EXPECT_EQ(scene.Object(2).MotionState[1], MotionAbsent);
}

TEST_F(SceneReloadTest, TheCurrentObjectStaysWhereItStillExists) {
  struct Case {
    int before;
    int after;
  };
  // With two objects loaded, 1 and 2 are kept, while 3 and 0 name no loaded object and fall to the
  // last one, 2.
  const Case cases[] = {{1, 1}, {2, 2}, {3, 2}, {0, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.before);
    scene.CurrentObject = c.before;
    ASSERT_TRUE(ReloadScene(scene, SceneFiles(scene)).Replaced);
    EXPECT_EQ(scene.CurrentObject, c.after);
  }
}

TEST_F(SceneReloadTest, AFileThatDoesNotLoadCompletelyKeepsTheSceneAsItWas) {
  struct Case {
    const char* name;
    std::function<void()> change;
    const char* note;
    const char* line;
  };
  // The changes run only when the loop calls them, one after the other on the same scene. The
  // second case therefore also needs the first to have left the scene untouched.
  const Case cases[] = {
      {"damaged", [&] { dir.Write("second.t3g", Damaged); }, LoadErrorMessage,
       "load error at scan line 1: \"Ошибка при загрузке\" (line 1: "},
      {"not there", [&] { std::filesystem::remove(second); }, FileNotOpenedNote, "cannot open "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    // Copied before the reload, so the comparison below is with the old geometry and not with
    // whatever the scene holds afterwards.
    const std::vector<Primitive> primitives = scene.Object(2).Primitives;
    const ReloadOutcome outcome = ReloadScene(scene, SceneFiles(scene));
    EXPECT_FALSE(outcome.Replaced);
    // An assertion that ends the test here, since the lines below index the first problem.
    ASSERT_EQ(outcome.Problems.size(), 1u);
    EXPECT_EQ(outcome.Problems[0].Note, c.note);
    EXPECT_EQ(outcome.Problems[0].FileName, second);
    EXPECT_THAT(outcome.Problems[0].Line, HasSubstr(c.line));
    EXPECT_THAT(outcome.Problems[0].Line, HasSubstr(second));
    EXPECT_THAT(outcome.Problems[0].Line, HasSubstr("the scene is kept as it was"));
    EXPECT_EQ(scene.LoadedCount, 2);
    EXPECT_EQ(scene.CurrentObject, 1);
    EXPECT_EQ(scene.Object(2).Primitives, primitives);
    EXPECT_EQ(scene.Object(2).Translation, (Point3{5, 6, 7}));
    EXPECT_EQ(scene.Object(1).MotionState[1], 3);
  }
}

TEST_F(SceneReloadTest, SceneFilesAreTheLoadedObjectsSourcesInOrder) {
  // Slot 3 lies beyond the loaded count of 2, so its path must not be listed even though it is
  // filled.
  scene.Object(3).SourcePath = "left over from an earlier scene";
  EXPECT_EQ(SceneFiles(scene), (std::vector<std::string>{first, second}));
  EXPECT_TRUE(SceneFiles(Scene{}).empty());
}

TEST_F(SceneReloadTest, MissingFilesNameEachFileNotThere) {
  std::filesystem::remove(second);
  const std::vector<std::string> files{first, second, first};
  // The stamps are taken after the removal and match the names by position. The first file is
  // listed twice but exists, so only the second is reported.
  const std::vector<WatchProblem> problems = MissingFiles(files, StampsOf(files));
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(problems[0].Note, FileMissingNote);
  EXPECT_EQ(problems[0].FileName, second);
  EXPECT_EQ(problems[0].Line,
            "kivo: " + second + " is missing; the scene is kept as it was until it is back");
}

}  // namespace
}  // namespace kivo
