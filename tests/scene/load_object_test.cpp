// Loading one T3G file into an object: records, damage, messages and limits.
#include "scene/load_object.h"

#include <gtest/gtest.h>

#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// These tests feed small T3G texts to the loader and check the object that comes out, what the
// reporter collected and the scene's counts. Load writes the bytes to a fresh file, appends it as
// the next object and hands back that object for the assertions. Scene and reporter live for one
// whole test, so a test that loops over cases has to reset what the earlier case left behind.
// Later tests cover unreadable paths, object numbers out of range, merging, reloading and the room
// kept for large files.
class LoadObjectTest : public ::testing::Test {
 protected:
  // Loads the bytes as the next object, as a merge would.
  const ObjectSlot& Load(std::string_view bytes) {
    // The running number gives each load its own file name, model1.t3g then model2.t3g, so a
    // second Load in one test never overwrites the first file.
    std::string file = dir.Write("model" + std::to_string(++files) + ".t3g", bytes);
    int n = AddObjectFromFile(scene, file, reporter);
    // 0 is the answer for a refused file, so a number above 0 means that the object was really
    // added.
    EXPECT_GT(n, 0);
    return scene.Object(n);
  }

  test::TempDir dir;
  Scene scene;
  test::RecordingReporter reporter;
  int files = 0;
};

// The type 1 line is ignored. A type 2 record holds kind, colour, vertex count and coordinates;
// the type 3 record holds group number, displacement, count and vertex numbers.
const std::string SmallFile =
    " 1 2 0 0 0 0 0 0\r\n"
    " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
    " 2 2 15 2 0 0 0 0 0 10\r\n"
    " 3 1 0 0 5 2 5 4\r\n";

TEST_F(LoadObjectTest, LoadsRecordsInFileOrder) {
  const ObjectSlot& object = Load(SmallFile);
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(scene.LoadedCount, 1);
  EXPECT_EQ(scene.CurrentObject, 1);
  ASSERT_EQ(object.PrimitiveCount(), 2);
  // The type 1 line yields no primitive, yet the first Id is 2, so an Id is not simply the index
  // plus one.
  EXPECT_EQ(object.Primitives[0].Id, 2);
  EXPECT_EQ(object.Primitives[0].Kind, KindPolygon);
  EXPECT_EQ(object.Primitives[0].Colour, 12);
  EXPECT_EQ(object.Primitives[0].Vertices[1], (Point3{10, 0, 0}));
  EXPECT_EQ(object.Primitives[1].Id, 3);
  ASSERT_EQ(object.MotionGroups.size(), 1u);
  const MotionGroup& group = object.MotionGroups[0];
  EXPECT_EQ(group.GroupNumber, 1);
  // The file's displacement (0, 0, 5) is divided over ten steps and stored negated. Starting a
  // motion reverses the sign first, so the first run goes forward by 0.5 a step.
  EXPECT_EQ(group.Step, (Point3{-0.0f, -0.0f, -0.5f}));
  EXPECT_EQ(group.VertexNumbers, (std::vector<std::int32_t>{4, 5}));
  // The state is indexed by the group number itself. Group 1 occurs in the file and is at rest;
  // group 2 does not and is marked absent.
  EXPECT_EQ(object.MotionState[1], MotionAtRest);
  EXPECT_EQ(object.MotionState[2], MotionAbsent);
  EXPECT_EQ(object.Translation, (Point3{0, 0, -800}));
  EXPECT_EQ(object.StepCount, 10);
}

TEST_F(LoadObjectTest, RecordContinuesOnTheNextLine) {
  // A count of 2 asks for six coordinates. Three stand on the first line, and reading goes on past
  // the line end for 4 5 6.
  const ObjectSlot& object = Load(" 2 1 0 2 1 2 3\r\n 4 5 6\r\n");
  ASSERT_EQ(object.PrimitiveCount(), 1);
  EXPECT_EQ(object.Primitives[0].Vertices, (VertexList{{1, 2, 3}, {4, 5, 6}}));
}

TEST_F(LoadObjectTest, EdgeCasesOfTheFormat) {
  struct Case {
    const char* name;
    std::string bytes;
    int primitives;
    int groups;
  };
  // With type 7 the scan takes the next number, 2, as the record type. After an empty line the
  // following record is lost, so only the second one counts. Two records sharing a group number
  // stay two groups.
  const Case cases[] = {
      {"only comments", "one\r\ntwo\r\n", 0, 0},
      {"count 0", " 2 1 0 0\r\n", 1, 0},
      {"record type 7 scans on", " 7 2 1 0 0\r\n", 1, 0},
      {"empty line swallows the record", "\r\n 2 1 0 1 1 2 3\r\n 2 1 0 0\r\n", 1, 0},
      {"type 1 text ignored", " 1 anything at all\r\n", 0, 0},
      {"text after the last number", " 2 1 0 1 1 2 3 trailing words\r\n", 1, 0},
      {"two groups with one number", " 3 1 0 0 1 0\r\n 3 1 1 0 0 0\r\n", 0, 2},
  };
  for (const Case& c : cases) {
    Scene fresh;
    // Each case starts from an empty scene. The messages need no reset here, because no case may
    // produce one.
    scene = fresh;
    const ObjectSlot& object = Load(c.bytes);
    EXPECT_TRUE(reporter.messages.empty()) << c.name;
    EXPECT_EQ(object.PrimitiveCount(), c.primitives) << c.name;
    EXPECT_EQ(static_cast<int>(object.MotionGroups.size()), c.groups) << c.name;
  }
}

TEST_F(LoadObjectTest, MissingNumbersAtTheEndReadAsZero) {
  // A count of 3 asks for nine coordinates but the file ends after two. The other seven become 0,
  // and this is not reported as damage.
  const ObjectSlot& object = Load(" 2 1 0 3 1 2");
  EXPECT_TRUE(reporter.messages.empty());
  ASSERT_EQ(object.PrimitiveCount(), 1);
  EXPECT_EQ(object.Primitives[0].Vertices, (VertexList{{1, 2, 0}, {0, 0, 0}, {0, 0, 0}}));
}

TEST_F(LoadObjectTest, KindKeepsLowEightBitsAndNumbersAreSorted) {
  const ObjectSlot& object = Load(" 2 260 3 0\r\n 3 2 0 0 5 3 7 3 5\r\n");
  // 260 is 256 + 4, so the low eight bits leave 4.
  EXPECT_EQ(object.Primitives[0].Kind, 4);
  EXPECT_EQ(object.MotionGroups[0].VertexNumbers, (std::vector<std::int32_t>{3, 5, 7}));
}

TEST_F(LoadObjectTest, DamageKeepsWhatWasReadBefore) {
  struct Case {
    const char* name;
    std::string damaged;
  };
  // The Ctrl-Z text is split into two literals because a hex escape takes every hex digit that
  // follows: joined, the 4 would become part of the escape.
  const Case cases[] = {
      {"letter for a coordinate", " 2 1 0 1 1 x 3\r\n"},
      {"comma in a real", " 2 1 0 1 1,5 2 3\r\n"},
      {"real where an integer belongs", " 2 1.5 0 0\r\n"},
      {"beyond single range", " 2 1 0 1 1e39 0 0\r\n"},
      {"negative count", " 2 1 0 -1\r\n"},
      {"too many vertices", " 2 1 0 501\r\n"},
      {"too many vertex numbers", " 3 1 0 0 0 201\r\n"},
      {"group 0", " 3 0 0 0 0 0\r\n"},
      {"group 101", " 3 101 0 0 0 0\r\n"},
      {"colour 16", " 2 1 16 0\r\n"},
      {"colour -1", " 2 1 -1 0\r\n"},
      {"Ctrl-Z inside a number",
       " 2 1 0 1 1 2 3\x1A"
       "4\r\n"},
  };
  const std::string good = " 2 1 0 1 1 2 3\r\n 3 4 0 0 1 1 1\r\n 2 2 0 0\r\n 2 3 0 0\r\n";
  for (const Case& c : cases) {
    scene = Scene();
    reporter.messages.clear();
    // The valid record after the damage shows that loading stops there: read as well, it would
    // raise the primitive count.
    const ObjectSlot& object = Load(good + c.damaged + " 2 4 1 0\r\n");
    if (std::string(c.name) == "Ctrl-Z inside a number") {
      // Ctrl-Z ends the file: the last record reads 1 2 3 and nothing after it.
      EXPECT_TRUE(reporter.messages.empty());
      // Three primitives come from the good lines and the fourth is the record cut short by
      // Ctrl-Z, whose three coordinates were already complete.
      EXPECT_EQ(object.PrimitiveCount(), 4);
      continue;
    }
    // This has to be an ASSERT, since the next line reads messages[0].
    ASSERT_EQ(reporter.Texts(), std::vector<std::string>{LoadErrorMessage}) << c.name;
    EXPECT_EQ(reporter.messages[0].ScanLine, 5) << c.name;
    EXPECT_EQ(object.PrimitiveCount(), 3) << c.name;
    EXPECT_EQ(object.MotionGroups.size(), 1u) << c.name;
    EXPECT_EQ(object.MotionState[4], MotionAtRest) << c.name;
    EXPECT_EQ(scene.LoadedCount, 1) << c.name;
  }
}

TEST_F(LoadObjectTest, MissingFileLoadsAnEmptyObjectWithoutMessage) {
  int n = AddObjectFromFile(scene, dir.File("absent.t3g"), reporter);
  EXPECT_EQ(n, 1);
  EXPECT_TRUE(reporter.messages.empty());
  // A file that cannot be opened is recorded apart from the damage messages, and the object number
  // is still used up.
  EXPECT_EQ(reporter.notOpened.size(), 1u);
  EXPECT_EQ(scene.LoadedCount, 1);
  EXPECT_EQ(scene.Object(1).PrimitiveCount(), 0);
  EXPECT_EQ(scene.Object(1).MotionState[1], MotionAbsent);
}

TEST_F(LoadObjectTest, DirectoryCannotBeOpened) {
  // The path exists but is a directory, and the outcome is the same as for a missing file.
  AddObjectFromFile(scene, dir.Path().string(), reporter);
  EXPECT_TRUE(reporter.Texts().empty());
  EXPECT_EQ(reporter.notOpened, std::vector<std::string>{dir.Path().string()});
  EXPECT_EQ(scene.LoadedCount, 1);
}

TEST_F(LoadObjectTest, ObjectNumberOutOfRangeChangesNothing) {
  std::string file = dir.Write("a.t3g", SmallFile);
  // LoadObject takes the number from the caller, so 101 and 0 can be tried directly, one on each
  // side of the range 1 to 100.
  LoadObject(scene, 101, file, reporter);
  LoadObject(scene, 0, file, reporter);
  EXPECT_EQ(reporter.Texts(), (std::vector<std::string>{ObjectNumberMessage, ObjectNumberMessage}));
  EXPECT_EQ(scene.LoadedCount, 0);
}

TEST_F(LoadObjectTest, TheHundredAndFirstFileIsRefused) {
  std::string file = dir.Write("a.t3g", SmallFile);
  for (int i = 1; i <= 100; ++i) ASSERT_EQ(AddObjectFromFile(scene, file, reporter), i);
  // The refusal returns 0 and leaves both the count and the current object at 100.
  EXPECT_EQ(AddObjectFromFile(scene, file, reporter), 0);
  EXPECT_EQ(reporter.Texts(), std::vector<std::string>{ObjectNumberMessage});
  EXPECT_EQ(scene.LoadedCount, 100);
  EXPECT_EQ(scene.CurrentObject, 100);
}

TEST_F(LoadObjectTest, MergedCopiesAreIndependent) {
  Load(SmallFile);
  Load(SmallFile);
  EXPECT_EQ(scene.Object(1).Primitives, scene.Object(2).Primitives);
  EXPECT_EQ(scene.Object(1).Translation, scene.Object(2).Translation);
  // If the two objects shared vertex storage, this write would show up in object 1 as well.
  scene.Object(2).Primitives[0].Vertices[0].X = 99;
  EXPECT_EQ(scene.Object(1).Primitives[0].Vertices[0].X, 0);
}

TEST_F(LoadObjectTest, ReloadStartsFromIdentityAxes) {
  Load(SmallFile);
  // Axes, translation and motion state are all spoiled first, so the checks below pass only if the
  // values are set anew.
  scene.Object(1).Axes[0][0] = 5;
  scene.Object(1).Translation = {1, 2, 3};
  scene.Object(1).MotionState[1] = 7;
  ClearScene(scene);
  const ObjectSlot& object = Load(SmallFile);
  EXPECT_EQ(object.Axes[0][0], 1.0f);
  EXPECT_EQ(object.Axes[0][1], 0.0f);
  EXPECT_EQ(object.Translation, (Point3{0, 0, -800}));
  EXPECT_EQ(object.MotionState[1], MotionAtRest);
}

TEST_F(LoadObjectTest, LongPathIsKeptWhole) {
  // The name alone is 124 characters, so a path cut to a short fixed length would fail the
  // comparison.
  std::string name = std::string(120, 'n') + ".t3g";
  std::string file = dir.Write(name, SmallFile);
  AddObjectFromFile(scene, file, reporter);
  EXPECT_EQ(scene.Object(1).SourcePath, file);
  EXPECT_EQ(scene.Object(1).PrimitiveCount(), 2);
}

// A file of more primitives than a small one holds gets room for all of them before the first
// is read, so its list is never moved while it grows (nor a list of many records in few bytes
// beyond what they need); the room is as the file's size asks, whatever its count of records.
TEST_F(LoadObjectTest, LargeFileHasRoomForItsPrimitivesFromTheStart) {
  const std::string triangle =
      " 2 4 7 3 -298.8 -12.25 0.5 -297.6 -12.25 1.75 -297.6 -11.05 2.25\r\n";
  for (int records : {10, 150'000, 300'000}) {
    std::string bytes;
    bytes.reserve(triangle.size() * static_cast<std::size_t>(records));
    for (int k = 0; k < records; ++k) bytes += triangle;
    const ObjectSlot& object = Load(bytes);
    ASSERT_EQ(object.PrimitiveCount(), records);
    EXPECT_GE(PrimitiveRoomFor(bytes.size()), static_cast<std::size_t>(records)) << records;
    // A list that had outgrown its room would have a larger capacity, so equality shows that it
    // was never moved.
    EXPECT_EQ(object.Primitives.capacity(), PrimitiveRoomFor(bytes.size())) << records;
    ClearScene(scene);
  }
}

TEST_F(LoadObjectTest, ExamplesLoadCleanly) {
  for (const char* name :
       {"cube.t3g", "wireframe.t3g", "points.t3g", "chest.t3g", "colours.t3g", "scene.t3g"}) {
    AddObjectFromFile(scene, test::ExamplePath(name), reporter);
    EXPECT_TRUE(reporter.messages.empty()) << name;
    // The examples pile up in one scene, so CurrentObject is used to find the one just loaded.
    EXPECT_GT(scene.Object(scene.CurrentObject).PrimitiveCount(), 0) << name;
  }
}

}  // namespace
}  // namespace kivo
