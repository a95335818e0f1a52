// Tests of the VRML export of the scene in memory, through the save into a scratch file.
#include "export/vrml_export.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "export/vrml_document.h"
#include "scene/atomic_file.h"
#include "scene/cp1251.h"
#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "tests/support/limited_process.h"
#include "tests/support/model_fixtures.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/save_time.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::ReadBytes;
using test::TempDir;

// Points the system's temporary directory at a folder of the test's own, so the test sees every
// working file the export makes.
class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* old = std::getenv("TMPDIR");
    // Copied into a string because the pointer from getenv may no longer be good once setenv has
    // run.
    if (old) oldTmpdir_ = old;
    // Keeps an unset TMPDIR apart from one set to an empty string: TearDown unsets the first and
    // restores the second.
    hadTmpdir_ = old != nullptr;
    setenv("TMPDIR", systemTemp_.Path().c_str(), 1);
  }
  void TearDown() override {
    if (hadTmpdir_) {
      setenv("TMPDIR", oldTmpdir_.c_str(), 1);
    } else {
      unsetenv("TMPDIR");
    }
  }
  int WorkingFiles() const {
    return static_cast<int>(
        std::distance(std::filesystem::directory_iterator(systemTemp_.Path()), {}));
  }
  // The result is the running number of the object: the tests expect 1 for the first model and 100
  // for the hundredth.
  int Load(const std::string& file) {
    test::RecordingReporter reporter;
    return AddObjectFromFile(scene_, file, reporter);
  }

  TempDir systemTemp_;
  TempDir files_;
  Scene scene_;

 private:
  std::string oldTmpdir_;
  bool hadTmpdir_ = false;
};

using test::Count;

TEST_F(ExportTest, WritesTheSceneAsSavedWithItsCurrentGeometry) {
  std::string model = files_.Write(
      "model.t3g", "comment\r\n 1 1 0 0 0 0 0 0\r\n 2 1 0 1 1 2 3\r\n 3 1 0 0 5 1 1\r\n");
  ASSERT_EQ(Load(model), 1);
  // The file still says 1 2 3, so finding 5, -6 and 7 below shows that the coordinates come from
  // memory, with the sign of Y turned.
  scene_.Object(1).Primitives[0].Vertices[0] = {5, 6, 7};  // as a turn would leave it
  scene_.Object(1).Translation = {100, 200, 300};          // the placement is not exported
  std::string target = files_.File("world.wrl");
  ExportSceneToVrml(scene_, target);

  std::string world = ReadBytes(target);
  std::string head = VrmlDocumentHead(CurrentVrmlDate());
  // Must stop the test on a mismatch: the substr below throws when the world is shorter than the
  // head.
  ASSERT_EQ(world.substr(0, head.size()), head);
  std::string body = world.substr(head.size());
  EXPECT_TRUE(body.starts_with(Utf8ToCp1251("###. Файл переписан "))) << body;
  EXPECT_NE(body.find(Utf8ToCp1251("\r\n###.  ФАЙЛ - ") + model +
                      "\r\n###comment\r\n###  1 0 0 0 0 0 0\r\n"),
            std::string::npos)
      << body;
  EXPECT_NE(body.find("\r\n   5.00   -6.00    7.00 \r\n"), std::string::npos) << body;
  // The source line " 3 1 0 0 5 1 1" comes back without its leading 3 and with the middle numbers
  // at two decimals.
  EXPECT_TRUE(body.ends_with("###  1 0.00 0.00 5.00 1 1 \r\n")) << body;
  EXPECT_EQ(WorkingFiles(), 0);
}

// A model written with LF line ends gives the world of the same model with CR LF line ends.
TEST_F(ExportTest, AModelOfLfLineEndsGivesTheWorldOfItsCrLfTwin) {
  for (const char* name : {"chest.t3g", "colours.t3g"}) {
    std::string bytes = ReadBytes(test::ExamplePath(name));
    TempDir crLf, lf;
    const std::string original = crLf.Write(name, bytes);
    std::erase(bytes, '\r');
    const std::string unix = lf.Write(name, bytes);
    std::string worlds[2];
    for (int k = 0; k < 2; ++k) {
      Scene scene;
      test::RecordingReporter reporter;
      AddObjectFromFile(scene, k == 0 ? original : unix, reporter);
      ASSERT_TRUE(reporter.messages.empty()) << name;
      const std::string target = files_.File(std::to_string(k) + ".wrl");
      ExportSceneToVrml(scene, target, Durability::Unsynced);
      worlds[k] = test::WithoutSaveTimeLine(ReadBytes(target));
    }
    const std::size_t at = worlds[1].find(unix);
    ASSERT_NE(at, std::string::npos) << name;
    worlds[1].replace(at, unix.size(), original);
    EXPECT_EQ(worlds[1], worlds[0]) << name;
    EXPECT_GT(Count(worlds[0], "Shape"), 10u) << name;
  }
}

TEST_F(ExportTest, AnEmptySceneGivesTheHeadAndTheSaveHeaderOnly) {
  std::string target = files_.File("empty.wrl");
  ExportSceneToVrml(scene_, target);
  std::string world = ReadBytes(target);
  std::string head = VrmlDocumentHead(CurrentVrmlDate());
  ASSERT_EQ(world.substr(0, head.size()), head);
  std::string body = world.substr(head.size());
  EXPECT_TRUE(body.starts_with(Utf8ToCp1251("###. Файл переписан "))) << body;
  // One CR LF in the body, standing at its end, means that the save header is a single line.
  EXPECT_EQ(Count(body, "\r\n"), 1u) << body;
  EXPECT_TRUE(body.ends_with("\r\n"));
  EXPECT_EQ(Count(world, "Shape"), 0u);
  EXPECT_EQ(WorkingFiles(), 0);
}

TEST_F(ExportTest, TheExampleCubeGivesOneShapePerPrimitive) {
  ASSERT_EQ(Load(test::ExamplePath("cube.t3g")), 1);
  std::string target = files_.File("cube.wrl");
  ExportSceneToVrml(scene_, target);
  std::string world = ReadBytes(target);
  EXPECT_EQ(Count(world, "Shape {"), 6u);
  for (const char* material :
       {"USE Mat12 }", "USE Mat9 }", "USE Mat10 }", "USE Mat11 }", "USE Mat14 }", "USE Mat13 }"})
    EXPECT_EQ(Count(world, material), 1u) << material;
}

TEST_F(ExportTest, AFileNamedTempInTheCurrentDirectoryIsLeftAlone) {
  std::filesystem::path oldCurrent = std::filesystem::current_path();
  // The export gets the bare name "world", which resolves against this folder, right beside the
  // user's TEMP.
  std::filesystem::current_path(files_.Path());
  std::string temp = files_.Write("TEMP", "a user's own file");
  ASSERT_EQ(Load(temp), 1);  // also loaded as a model
  ExportSceneToVrml(scene_, "world");
  std::filesystem::current_path(oldCurrent);
  EXPECT_EQ(ReadBytes(temp), "a user's own file");
  EXPECT_TRUE(std::filesystem::exists(files_.File("world")));
}

// Whatever fails, the target keeps its old bytes and no working file is left behind.
TEST_F(ExportTest, AFailedExportLeavesTheTargetAndNoWorkingFile) {
  std::string model = files_.Write("model.t3g", " 2 1 0 1 1 2 3\r\n");
  ASSERT_EQ(Load(model), 1);
  std::string target = files_.Write("world.wrl", "old world");

  // The model's file was damaged after loading: the save cannot read it again.
  files_.Write("model.t3g", " 2 x 0 1 1 2 3\r\n");
  EXPECT_THROW(ExportSceneToVrml(scene_, target), SaveError);
  EXPECT_EQ(ReadBytes(target), "old world");
  EXPECT_EQ(WorkingFiles(), 0);
  // Mends the model so that the next export gets past the save and fails on the missing folder;
  // the two exception types tell these stages apart.
  files_.Write("model.t3g", " 2 1 0 1 1 2 3\r\n");

  EXPECT_THROW(ExportSceneToVrml(scene_, files_.File("no-folder/world.wrl")), FileWriteError);
  EXPECT_EQ(WorkingFiles(), 0);

  setenv("TMPDIR", files_.File("no-such-temp").c_str(), 1);
  EXPECT_THROW(ExportSceneToVrml(scene_, target), SaveError);
  EXPECT_EQ(ReadBytes(target), "old world");
}

TEST_F(ExportTest, ALoadedModelIsNotReplacedByItsWorld) {
  std::string model = files_.Write("model.t3g", " 2 1 0 1 1 2 3\r\n");
  ASSERT_EQ(Load(model), 1);
  try {
    ExportSceneToVrml(scene_, model);
    ADD_FAILURE() << "no error";
  } catch (const SaveError& e) {
    EXPECT_EQ(std::string(e.what()), LoadedNameMessage);
  }
  EXPECT_EQ(ReadBytes(model), " 2 1 0 1 1 2 3\r\n");
  EXPECT_EQ(WorkingFiles(), 0);
}

// The scene saved for the export has no name: a failure to write it (here a file size limit)
// names the temporary folder, and nothing is left there or beside the target.
TEST_F(ExportTest, AFailedWriteOfTheSavedSceneNamesTheTemporaryFolder) {
  std::string model = files_.Write("model.t3g", " 2 1 0 1 1 2 3\r\n");
  for (int i = 0; i < 100; ++i) ASSERT_EQ(Load(model), i + 1);
  std::string target = files_.Write("world.wrl", "old world");
  test::ChildLimits limits;
  limits.fileSizeLimit = 1000;  // the saved scene is about 3 KB
  // The limit applies to a child process, which reports through its status: 0 means that the
  // expected message was caught.
  test::ChildResult r = test::RunInChild(limits, [&] {
    try {
      ExportSceneToVrml(scene_, target);
      return 1;
    } catch (const SaveError& e) {
      std::string expected =
          "the scene saved for the export in " + systemTemp_.Path().string() + ": File too large";
      return std::string(e.what()) == expected ? 0 : 2;
    }
  });
  EXPECT_EQ(r.status, 0) << "1: exported, 2: another message";
  EXPECT_EQ(ReadBytes(target), "old world");
  EXPECT_EQ(WorkingFiles(), 0);
  // These are model.t3g and world.wrl; a third entry would be a leftover beside the target.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files_.Path()), {}), 2);
}

}  // namespace
}  // namespace kivo
