// Tests of `t3g save`: the scene written with its source paths, after the operations in order.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <numbers>

#include "scene/cp1251.h"
#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Pi/2 as text, because the command takes its angles from the argument list. Its cosine in
// floating point is tiny but not zero, so some turned coordinates are expected as "0.00" or
// "-0.00" where an exact zero gives "0".
const std::string QuarterTurn = "1.5707963267948966";

// The part of a saved file after its date line.
std::string AfterDateLine(const std::string& saved) { return saved.substr(saved.find("\r\n") + 2); }

// Reads a saved file with the real loader, so a test can check values rather than text. Any loader
// message fails the test, but the scene is still returned and the caller's own checks run too.
Scene LoadBack(const std::string& file) {
  Scene scene;
  test::RecordingReporter reporter;
  AddObjectFromFile(scene, file, reporter);
  EXPECT_TRUE(reporter.messages.empty()) << file;
  return scene;
}

TEST(T3gSave, WritesTheSceneWithTheSourcePathsAsGiven) {
  test::TempDir dir;
  std::string out = dir.File("out.t3g");
  std::string cube = test::ExamplePath("cube.t3g");
  test::ProcessResult r = test::RunT3g({"save", "-o", out, cube, test::ExamplePath("points.t3g")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string saved = test::ReadBytes(out);
  // The saved text is in code page 1251 while this source is UTF-8, so the expected Russian words
  // are converted before comparing. Only the start of the date line is checked, as the rest
  // changes from run to run.
  EXPECT_THAT(saved, StartsWith(Utf8ToCp1251(". Файл переписан ")));
  EXPECT_THAT(AfterDateLine(saved), StartsWith(Utf8ToCp1251(".  ФАЙЛ - " + cube) + "\r\n"));
  // Both sources end up in one file, which loads back as one object: the cube's 24 vertices plus 7
  // * 24 = 168 from the points, 192 in all.
  EXPECT_EQ(LoadBack(out).Object(1).TotalVertexCount(), 24 + 7 * 24);
}

// A quarter turn about X takes (x, y, z) to (x, z, -y): vertex 1 2 3 becomes 1 3 -2. The
// displacement in the type 3 record must turn as well, from 0 0 5 to 0 5 0, or the motion would
// keep its old direction.
TEST(T3gSave, TurnedThenSaved) {
  test::TempDir dir;
  std::string source = dir.Write("line.t3g", " 2 2 15 2 0 0 5 1 2 3\r\n 3 1 0 0 5 2 1 2\r\n");
  std::string out = dir.File("out.t3g");
  test::ProcessResult r = test::RunT3g({"save", "--rotate-x", QuarterTurn, "-o", out, source});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(AfterDateLine(test::ReadBytes(out)), Utf8ToCp1251(".  ФАЙЛ - " + source) + "\r\n" +
                                                     " 2 2 15 2 0 5 0.00 1 3 -2 \r\n"
                                                     " 3 1 0.00 5.00 0.00 2 1 2 \r\n");
}

// Scaling, moving and turning do not commute, so each order has its own result. Starting at X 3,
// modify first gives 3 * 2 + 10 = 16, and the turn then takes it to Y -16. Turning first gives Y
// -3, and modify then leaves Y alone and moves X from 0 to 10.
TEST(T3gSave, OperationsApplyInTheOrderGiven) {
  test::TempDir dir;
  std::string source = dir.Write("point.t3g", " 2 1 0 1 3 0 0\r\n");
  struct Case {
    std::vector<std::string> operations;
    const char* record;
  } cases[] = {
      {{"--modify", "2,1,1,10,0,0,0,0,0"}, " 2 1 0 1 16 0 0 \r\n"},
      {{"--modify", "2,1,1,10,0,0,0,0,0", "--rotate-z", QuarterTurn}, " 2 1 0 1 0.00 -16 0 \r\n"},
      {{"--rotate-z", QuarterTurn, "--modify", "2,1,1,10,0,0,0,0,0"}, " 2 1 0 1 10 -3 0 \r\n"},
      // The dialog's angle is stored as a float, a little above pi/2, so X is a little below 0.
      {{"--modify", "1,1,1,0,0,0,0,0," + QuarterTurn}, " 2 1 0 1 -0.00 -3 0 \r\n"},
  };
  for (const Case& c : cases) {
    std::string out = dir.File("out.t3g");
    std::vector<std::string> args = {"save", "-o", out};
    args.insert(args.end(), c.operations.begin(), c.operations.end());
    args.push_back(source);
    test::ProcessResult r = test::RunT3g(args);
    EXPECT_EQ(r.status, 0) << r.err;
    // The leading line break ties the match to the start of a record.
    EXPECT_THAT(test::ReadBytes(out), HasSubstr("\r\n" + std::string(c.record))) << c.operations[0];
  }
}

TEST(T3gSave, MotionAndFramesAsTheKeysAndFramesWould) {
  // The cube's lid (vertices 21..24, at Y 100) opens by 120 along Y over ten frames.
  test::TempDir dir;
  std::string cube = test::ExamplePath("cube.t3g");
  struct Case {
    std::vector<std::string> operations;
    float lidY;
  } cases[] = {
      {{"--motion", "1", "--frames", "10"}, 220},
      {{"--motion", "1", "--frames", "1000000000"}, 220},
      {{"--motion", "1", "--frames", "4"}, 148},
      {{"--motion", "1", "--frames", "4", "--motion", "1", "--frames", "4"}, 100},
      {{"--motion", "1", "--motion", "1", "--frames", "10"}, 100},
      {{"--motion", "2", "--frames", "10"}, 100},  // the cube has no group 2
      {{"--frames", "10", "--motion", "1"}, 100},
  };
  // One frame moves the lid by 120 / 10 = 12, so four frames give 100 + 48 = 148, and frames past
  // the tenth add nothing. A second --motion for the same group sends it back: four more frames
  // return it to 100. Frames given before any motion have nothing to move.
  for (const Case& c : cases) {
    std::string out = dir.File("out.t3g");
    std::vector<std::string> args = {"save", "-o", out, cube};
    args.insert(args.end(), c.operations.begin(), c.operations.end());
    test::ProcessResult r = test::RunT3g(args);
    ASSERT_EQ(r.status, 0) << r.err;
    Scene back = LoadBack(out);
    // Objects count from 1 but primitives from 0, so index 5 is the sixth face, which holds
    // vertices 21 to 24.
    const Primitive& lid = back.Object(1).Primitives[5];
    // Coordinates rounded to two decimals can be off by 0.005; the tolerance is just above that.
    for (const Point3& v : lid.Vertices) EXPECT_NEAR(v.Y, c.lidY, 0.006) << args.size();
    // A corner of another face at the same height must stay at 100: the motion moves its own
    // group, not every vertex at that place.
    EXPECT_EQ(back.Object(1).Primitives[0].Vertices[2].Y, 100.0f);
  }
}

// The bad value is the eighth of the nine fields, hence RY in the message. The old output must
// survive the refusal.
TEST(T3gSave, ABadModifyFieldIsNamedAndNothingIsWritten) {
  test::TempDir dir;
  std::string out = dir.Write("out.t3g", "old\r\n");
  test::ProcessResult r = test::RunT3g(
      {"save", "-o", out, "--modify", "1,1,1,0,0,0,0,abc,0", test::ExamplePath("cube.t3g")});
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, HasSubstr("RY 'abc'"));
  EXPECT_EQ(test::ReadBytes(out), "old\r\n");
}

TEST(T3gSave, ALoadMessageGoesToStandardErrorAndTheSaveGoesOn) {
  test::TempDir dir;
  std::string bad = dir.Write("bad.t3g", " 2 1 0 1 1 2 3\r\n 2 1 0 1 1 x 3\r\n");
  std::string out = dir.File("out.t3g");
  test::ProcessResult r = test::RunT3g({"save", "-o", out, bad});
  // The loader stopped at the bad number; the saver, which does not read coordinates, meets
  // the second record, finds no primitive for it and writes it without vertices.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_THAT(r.err, HasSubstr("Ошибка при загрузке"));
  EXPECT_THAT(test::ReadBytes(out), HasSubstr("\r\n 2 1 0 1 1 2 3 \r\n 2 1 0 0 \r\n"));
  // The record saved with zero vertices must load without a message and add nothing to the count.
  EXPECT_EQ(LoadBack(out).Object(1).TotalVertexCount(), 1);
}

// The output may not be a file that was loaded, even when spelled differently, as with
// "./source.t3g". A source that cannot be opened stops the save although another one loaded.
TEST(T3gSave, OutputsThatCannotBeWrittenExitWithTwo) {
  test::TempDir dir;
  const std::string bytes = " 2 1 0 1 1 2 3\r\n";
  std::string source = dir.Write("source.t3g", bytes);
  std::string old = dir.Write("old.t3g", "old\r\n");
  struct Case {
    std::vector<std::string> args;
    std::string error;
  } cases[] = {
      {{"save", "-o", dir.File("missing/out.t3g"), source}, "No such file or directory"},
      {{"save", "-o", source, source}, LoadedNameMessage},
      {{"save", "-o", dir.File("./source.t3g"), source}, LoadedNameMessage},
      {{"save", "-o", old, source, dir.File("gone.t3g")}, "gone.t3g: No such file or directory"},
      {{"save", "-o", dir.Path().string(), source}, "Is a directory"},
      {{"save", source}, "no output given"},
  };
  for (const Case& c : cases) {
    test::ProcessResult r = test::RunT3g(c.args);
    EXPECT_EQ(r.status, 2) << c.error;
    EXPECT_THAT(r.err, HasSubstr(c.error));
  }
  // Checked after all cases, so no refused save may have touched the source or the earlier output.
  EXPECT_EQ(test::ReadBytes(source), bytes);
  EXPECT_EQ(test::ReadBytes(old), "old\r\n");
}

TEST(T3gSave, NothingBeyondSinglePrecisionIsWrittenOrComputed) {
  test::TempDir dir;
  // Valid as it stands; turned an eighth about Z its displacement is 4.24e38 along X.
  std::string displaced =
      dir.Write("displaced.t3g", " 2 4 1 3 0 0 0 10 0 0 0 10 0 \r\n 3 1 3e38 3e38 0 1 1 \r\n");
  std::string refused = dir.Write("refused.t3g", " 2 1 0 1 1 2 3\r\n 3 1 1e39 0 0 1 1\r\n");
  // The point itself is near the float limit of about 3.4e38. An eighth turn about Z gives (3e38 +
  // 3e38) * 0.707 = 4.24e38, and the full motion gives 3e38 + 1e38 = 4e38. In the case with three
  // turns the first two stay in range, so the message must name the Z axis.
  std::string far = dir.Write("far.t3g", " 2 1 0 1 3e38 3e38 0\r\n 3 1 1e38 0 0 1 1\r\n");
  const std::string eighth = "0.785398";
  struct Case {
    std::vector<std::string> operations;
    std::string file;
    std::string error;
  } cases[] = {
      {{"--rotate-z", eighth}, displaced, "displacement 4.24264e+38"},
      {{}, refused, "displacement 1e+39"},
      {{"--rotate-z", eighth}, far, "turning object 1 about its Z axis"},
      {{"--rotate-x", "0.1", "--rotate-y", eighth, "--rotate-z", eighth}, far, "about its Z axis"},
      {{"--motion", "1", "--frames", "10"}, far, "motion group 1 of object 1"},
      {{"--modify", "1,1,1,0,0,0,0,0," + eighth}, far, "Floating-point overflow"},
      {{"--rotate-z", "nan"}, far, "wants an angle in radians"},
      {{"--rotate-x", "inf"}, far, "wants an angle in radians"},
      {{"--rotate-y", "1e999"}, far, "wants an angle in radians"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    // Written afresh for each case, so finding "old" afterwards shows that this very run left the
    // target alone.
    std::string out = dir.Write("out.t3g", "old\r\n");
    std::vector<std::string> args = {"save", "-o", out};
    args.insert(args.end(), c.operations.begin(), c.operations.end());
    args.push_back(c.file);
    test::ProcessResult r = test::RunT3g(args);
    EXPECT_EQ(r.status, 2);
    EXPECT_THAT(r.err, HasSubstr(c.error));
    EXPECT_EQ(test::ReadBytes(out), "old\r\n");
  }
}

TEST(T3gSave, HelpDescribesSaveAndItsOperations) {
  test::ProcessResult help = test::RunT3g({"--help"});
  EXPECT_EQ(help.status, 0);
  for (const char* text : {"save -o OUT [OPERATION...] FILE...", "--rotate-x A",
                           "--modify SX,SY,SZ,TX,TY,TZ,RX,RY,RZ", "--motion G", "--frames N"}) {
    EXPECT_THAT(help.out, HasSubstr(text));
  }
}

}  // namespace
}  // namespace kivo
