// Tests of the save: records written again with their vertices, the scene loading back, the
// values and targets it refuses, and the old file kept when a save fails.
#include "scene/save_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <numbers>
#include <set>

#include "scene/cp1251.h"
#include "scene/decimal_text.h"
#include "scene/float_range.h"
#include "scene/load_object.h"
#include "scene/motion.h"
#include "scene/t3g_numbers.h"
#include "scene/turns.h"
#include "tests/support/as_other_user.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// A fixed moment passed to the saver keeps the expected bytes independent of the clock. The texts
// are written as given, so the hour 2 gets no leading zero.
const SaveTimestamp When{"22.12.2026", "2:30:05"};

// The header lines the saver writes, in code page 1251.
std::string DateLine() { return Utf8ToCp1251(". Файл переписан 22.12.2026 в 2:30:05") + "\r\n"; }
// The path is converted along with the words, and must be the one the object was loaded under.
std::string FileLine(const std::string& path) { return Utf8ToCp1251(".  ФАЙЛ - " + path) + "\r\n"; }

class SaveSceneTest : public ::testing::Test {
 protected:
  // Adds one more object to the scene and returns its path, which the tests need for the expected
  // file line or to change the source later. Messages are not checked here because some tests load
  // records that the loader refuses.
  std::string Merge(std::string_view bytes) {
    std::string file = dir.Write("model" + std::to_string(++files) + ".t3g", bytes);
    EXPECT_GT(AddObjectFromFile(scene, file, reporter), 0);
    return file;
  }
  // Each call writes a new target, so several saves in one test do not meet each other's files.
  std::string Save() {
    std::string target = dir.File("saved" + std::to_string(++saves) + ".t3g");
    SaveScene(scene, target, When);
    return test::ReadBytes(target);
  }
  // A sorted set of names, so two listings compare equal whatever order the directory is read in.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.Path()))
      names.insert(entry.path().filename().string());
    return names;
  }

  test::TempDir dir;
  Scene scene;
  test::RecordingReporter reporter;
  int files = 0;
  int saves = 0;
};

TEST_F(SaveSceneTest, AnEmptySceneWritesOnlyTheDateLine) { EXPECT_EQ(Save(), DateLine()); }

TEST_F(SaveSceneTest, OneObjectWithItsTypeOneRecordRegenerated) {
  std::string file = Merge(
      " 1 99 9 9\r\n"
      " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
      " 2 2 15 2 0 0 0 0 0 10 trailing text\r\n"
      " 2 1 3 1 0.5 -12.25 1234.567\r\n"
      " 3 1 0 0 5 2 5 4 \r\n");
  // The type-1 record is rebuilt from the primitive count, 3, and six zeros; its old numbers are
  // dropped, as is the trailing text. Coordinates that are whole numbers have no decimals, but
  // displacements get two in any case. The group's vertex list stays 5 4, not sorted.
  EXPECT_EQ(Save(), DateLine() + FileLine(file) +
                        " 1 3 0 0 0 0 0 0\r\n"
                        " 2 4 12 3 0 0 0 10 0 0 0 10 0 \r\n"
                        " 2 2 15 2 0 0 0 0 0 10 \r\n"
                        " 2 1 3 1 0.50 -12.25 1234.57 \r\n"
                        " 3 1 0.00 0.00 5.00 2 5 4 \r\n");
}

TEST_F(SaveSceneTest, CoordinateFormats) {
  std::string file = Merge(" 2 1 0 1 0 0 0\r\n");
  // Whole values print without decimals and the others with two, exact halves going away from
  // zero: 0.125 gives 0.13. 0.005f is really a little below 0.005, so it gives 0.00. Negative zero
  // counts as whole and prints 0, while -0.004 is not whole and keeps its sign as -0.00.
  struct Case {
    float value;
    const char* text;
  } cases[] = {
      {2.0f, "2"},        {2.5f, "2.50"},
      {-0.004f, "-0.00"}, {0.125f, "0.13"},
      {-0.0f, "0"},       {-3.0f, "-3"},
      {0.005f, "0.00"},   {0.015625f, "0.02"},
      {-1.5f, "-1.50"},   {100000.125f, "100000.13"},
      {3e-16f, "0.00"},   {16777216.0f, "16777216"},
  };
  for (const Case& c : cases) {
    // The source still says 0 0 0, so the value can reach the output only from the scene.
    scene.Object(1).Primitives[0].Vertices[0] = {c.value, 1, 0};
    EXPECT_EQ(Save(), DateLine() + FileLine(file) + " 2 1 0 1 " + c.text + " 1 0 \r\n") << c.value;
  }
}

TEST_F(SaveSceneTest, VertexNumbersShiftPastTheObjectsBefore) {
  // A has 10 vertices, B 5, C 8; each has a type-1 record. Vertex numbers keep the source's order.
  std::string a = Merge(
      " 1 2 0 0 0 0 0 0\r\n"
      " 2 1 0 4 0 0 0 1 0 0 2 0 0 3 0 0\r\n"
      " 2 1 0 6 0 0 0 1 0 0 2 0 0 3 0 0 4 0 0 5 0 0\r\n"
      " 3 1 1 0 0 2 10 1\r\n");
  std::string b = Merge(
      " 1 1 0 0 0 0 0 0\r\n"
      " 2 3 1 5 0 0 0 1 1 1 2 2 2 3 3 3 4 4 4\r\n"
      " 3 2 0 1 0 2 1 5\r\n");
  std::string c = Merge(
      " 1 3 0 0 0 0 0 0\r\n"
      " 2 1 0 2 0 0 0 1 0 0\r\n"
      " 2 1 0 3 0 0 0 1 0 0 2 0 0\r\n"
      " 2 1 0 3 0 0 0 1 0 0 2 0 0\r\n"
      " 3 1 0 0 1 3 8 1 4\r\n");
  ASSERT_TRUE(reporter.messages.empty());
  std::string saved = Save();
  // The single type-1 record counts the primitives of all three objects: 2 + 1 + 3 = 6.
  EXPECT_THAT(saved, HasSubstr(FileLine(a) + " 1 6 0 0 0 0 0 0\r\n"));
  EXPECT_EQ(saved.find(" 1 6 0 0 0 0 0 0"), saved.rfind(" 1 6 0 0 0 0 0 0"));
  EXPECT_THAT(saved, HasSubstr(" 3 1 1.00 0.00 0.00 2 10 1 \r\n"));
  // B's own type-1 record is gone, so its first primitive follows the file line directly.
  EXPECT_THAT(saved, HasSubstr(FileLine(b) + " 2 3 1 5 "));
  // B follows A's 10 vertices, so 1 and 5 become 11 and 15.
  EXPECT_THAT(saved, HasSubstr(" 3 2 0.00 1.00 0.00 2 11 15 \r\n"));
  // C follows 10 + 5 vertices, so 8, 1 and 4 become 23, 16 and 19.
  EXPECT_THAT(saved, HasSubstr(" 3 1 0.00 0.00 1.00 3 23 16 19 \r\n"));
  // One date line, then the file line and records of each object: A has five lines with the type-1
  // record, B three and C five.
  EXPECT_EQ(std::count(saved.begin(), saved.end(), '\n'), 1 + 5 + 3 + 5)
      << "one type-1 record only";

  // Loaded back as one object, every group lists the same vertices as before.
  Scene reloaded;
  std::string file = dir.Write("combined.t3g", saved);
  AddObjectFromFile(reloaded, file, reporter);
  EXPECT_TRUE(reporter.messages.empty());
  // 10 + 5 + 8 vertices, which is also the highest number in C's shifted list.
  EXPECT_EQ(reloaded.Object(1).TotalVertexCount(), 23);
}

TEST_F(SaveSceneTest, TurnedObjectWritesTurnedDisplacementsAndRemainders) {
  std::string file = Merge(
      " 2 2 15 2 0 0 5 1 2 3\r\n"
      " 3 1 0 0 5 2 1 2\r\n");
  RotateObjectX(scene, 1, std::numbers::pi / 2);
  // A quarter turn takes (x, y, z) to (x, z, -y). Since the cosine of the double nearest pi / 2 is
  // not quite zero, the first vertex keeps about 3e-16 in Z, which is not whole and prints 0.00.
  // In the second vertex the same remainder is lost in rounding to float, leaving plain 3 and -2.
  EXPECT_EQ(Save(), DateLine() + FileLine(file) +
                        " 2 2 15 2 0 5 0.00 1 3 -2 \r\n"
                        " 3 1 0.00 5.00 0.00 2 1 2 \r\n");
}

TEST_F(SaveSceneTest, CommentsAreCopiedByteForByte) {
  const std::string comments = Utf8ToCp1251("Модель: куб") +
                               "\r\n"
                               "\tbinary \x01\xff\n lone LF stays in the line\r\n"
                               "\r\n"
                               " 2 1 0 1 7 7 7\r\n"  // swallowed with the empty line before it
                               "last line without a line end";
  std::string file = Merge(comments);
  // The only record-like line belongs to the comment block, so nothing was loaded as a primitive.
  EXPECT_EQ(scene.Object(1).PrimitiveCount(), 0);
  // The last line had no line end in the source and gains one, so that whatever is written next
  // starts on its own line.
  EXPECT_EQ(Save(), DateLine() + FileLine(file) + comments + "\r\n");
}

TEST_F(SaveSceneTest, OtherRecordTypesWriteNothingAndTheScanGoesOn) {
  std::string file = Merge(" 7 2 1 0 0\r\n 2 1 0 1 1 2 3\r\n");
  ASSERT_EQ(scene.Object(1).PrimitiveCount(), 2);
  // The 7 itself leaves no trace and reading resumes right after it, so the rest of that line, 2 1
  // 0 0, is taken as a primitive record with no vertices.
  EXPECT_EQ(Save(), DateLine() + FileLine(file) + " 2 1 0 0 \r\n 2 1 0 1 1 2 3 \r\n");
}

TEST_F(SaveSceneTest, AResavedFileKeepsItsOldHeaderLinesInPlace) {
  std::string first = Merge(" 1 1 0 0 0 0 0 0\r\n 2 1 0 1 1 2 3\r\n");
  std::string resaved = dir.Write("resaved.t3g", Save());
  ClearScene(scene);
  AddObjectFromFile(scene, resaved, reporter);
  // The old header lines start with a dot and were loaded as comments, so they are copied in place
  // under the new pair. Saving again and again therefore stacks up headers.
  EXPECT_EQ(Save(), DateLine() + FileLine(resaved) + DateLine() + FileLine(first) +
                        " 1 1 0 0 0 0 0 0\r\n 2 1 0 1 1 2 3 \r\n");
}

// Only the first type-1 record met is written; sources without any write none.
TEST_F(SaveSceneTest, TypeOneRecordOnlyOnceAndOnlyWhenASourceHasOne) {
  std::string a = Merge(" 2 1 0 1 1 2 3\r\n");
  std::string b = Merge(" 1\r\n 2 1 0 0\r\n 1 5\r\n");
  // The primitive count covers both files, hence 2, but the record is placed where B had its first
  // one. B's later " 1 5" is dropped.
  EXPECT_EQ(Save(), DateLine() + FileLine(a) + " 2 1 0 1 1 2 3 \r\n" + FileLine(b) +
                        " 1 2 0 0 0 0 0 0\r\n 2 1 0 0 \r\n");
  ClearScene(scene);
  std::string c = Merge(" 2 1 0 0\r\n");
  EXPECT_EQ(Save(), DateLine() + FileLine(c) + " 2 1 0 0 \r\n");
}

TEST_F(SaveSceneTest, ASavedSceneLoadsBackAsTheSameScene) {
  for (const char* name : {"cube.t3g", "wireframe.t3g", "points.t3g"}) {
    AddObjectFromFile(scene, test::ExamplePath(name), reporter);
  }
  RotateObjectY(scene, 2, 0.3);
  RotateObjectZ(scene, 1, 0.7);
  // Leaves group 1 in the middle of a run, so the saved vertices are those of the fourth step and
  // not the resting ones.
  ReverseMotion(scene, 1, 1);
  for (int frame = 0; frame < 4; ++frame) StepAllMotions(scene);
  std::string saved = dir.Write("all.t3g", Save());

  Scene back;
  AddObjectFromFile(back, saved, reporter);
  ASSERT_TRUE(reporter.messages.empty());
  const ObjectSlot& whole = back.Object(1);
  // Runs on across the three objects, because the combined file holds their primitives one after
  // another as a single object.
  std::size_t next = 0;
  for (int n = 1; n <= 3; ++n) {
    for (const Primitive& p : scene.Object(n).Primitives) {
      // Stops before the index below could pass the end of the list.
      ASSERT_LT(next, whole.Primitives.size());
      const Primitive& q = whole.Primitives[next++];
      EXPECT_EQ(q.Kind, p.Kind);
      EXPECT_EQ(q.Colour, p.Colour);
      ASSERT_EQ(q.VertexCount(), p.VertexCount());
      for (std::size_t k = 0; k < p.Vertices.size(); ++k) {
        // Rounding to two decimals moves a coordinate by up to 0.005; the rest of the tolerance is
        // for float error.
        EXPECT_NEAR(q.Vertices[k].X, p.Vertices[k].X, 0.0051);
        EXPECT_NEAR(q.Vertices[k].Y, p.Vertices[k].Y, 0.0051);
        EXPECT_NEAR(q.Vertices[k].Z, p.Vertices[k].Z, 0.0051);
      }
    }
  }
  // Catches surplus primitives, which the loop above would not notice.
  EXPECT_EQ(next, whole.Primitives.size());
  // The lid's group, turned with its object, still lists the lid's vertices.
  ASSERT_EQ(whole.MotionGroups.size(), 1u);
  // Object 1 is written first, so its vertex numbers need no shift and compare equal as they are.
  EXPECT_EQ(whole.MotionGroups[0].VertexNumbers, scene.Object(1).MotionGroups[0].VertexNumbers);
  // The expected step is about -7.73. Two-decimal rounding of the displacement shifts it by at
  // most 0.0005.
  const float turned = static_cast<float>(-120.0 * std::sin(0.7) / 10);  // Step is -(file value)/10
  EXPECT_NEAR(whole.MotionGroups[0].Step.X, turned, 0.001);
}

// The second object's source is damaged after loading, so the failure comes when the first object
// has already been handled. Output made up to that point must not reach the target.
TEST_F(SaveSceneTest, AFailedSaveLeavesTheOldTargetByteForByte) {
  const std::string old = "old target\r\n 2 1 0 1 1 2 3\r\n";
  std::string good = Merge(" 2 1 0 1 1 2 3\r\n");
  struct Case {
    const char* what;
    std::string source;  // the second object's file after it was loaded
    const char* reason;
  } cases[] = {
      {"missing source", "", "No such file or directory"},
      {"bad number", " 2 1 0 1.5 1 2 3\r\n", "'1.5' is not an integer"},
      {"bad displacement", " 3 1 0 x 0 0\r\n", "'x' is not a number"},
      {"count out of bounds", " 2 1 0 501\r\n", "vertex count 501 is outside 0..500"},
      {"group out of bounds", " 3 101 0 0 0 0\r\n", "group number 101"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene(scene);
    AddObjectFromFile(scene, good, reporter);
    std::string second = Merge(" 2 1 0 1 1 2 3\r\n");
    // An empty text stands for a source that was deleted.
    if (c.source.empty()) {
      fs::remove(second);
    } else {
      // Overwrites the file under the same name, since the saver looks for the path it was loaded
      // from.
      dir.Write(fs::path(second).filename().string(), c.source);
    }
    std::string target = dir.Write("target.t3g", old);
    // Taken after the source and target are in place, so a difference later can come only from
    // SaveScene.
    std::set<std::string> before = Names();
    try {
      SaveScene(scene, target, When);
      ADD_FAILURE() << "saved";
    } catch (const SaveError& e) {
      // The message has to name the file at fault, here the second source and not the target.
      EXPECT_THAT(e.what(), HasSubstr(second));
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
    }
    EXPECT_EQ(test::ReadBytes(target), old);
    EXPECT_EQ(Names(), before) << "no temporary file is left behind";
  }
}

// Each case ends with a number that single precision cannot hold, reached by a turn, by the source
// text or by a change in memory. The largest float is about 3.403e38, so a displacement that
// loaded well can still become too large by turning.
TEST_F(SaveSceneTest, AValueTheLoaderWouldRefuseIsNeverWritten) {
  const std::string old = "old target\r\n";
  const std::string valid = " 2 4 1 3 0 0 0 10 0 0 0 10 0 \r\n 3 1 3e38 3e38 0 1 1 \r\n";
  struct Case {
    const char* what;
    std::string source;
    double turnZ;      // radians, after loading
    bool putInfinity;  // a vertex made infinite in the scene itself
    const char* reason;
  } cases[] = {
      // (3e38, 3e38) turned an eighth about Z is 4.24e38 along X: beyond single precision.
      {"turned displacement", valid, std::numbers::pi / 4, false, "displacement 4.24264e+38"},
      {"displacement the load refused", " 2 1 0 1 1 2 3\r\n 3 1 1e39 0 0 1 1\r\n", 0, false,
       "displacement 1e+39"},
      {"negative displacement", " 3 2 0 0 -3e38 1 1\r\n 3 2 -3e38 -3e38 0 1 1\r\n",
       std::numbers::pi / 4, false, "displacement -4.24264e+38"},
      {"infinite vertex", " 2 1 0 1 1 2 3\r\n", 0, true, "not a finite number"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ClearScene(scene);
    // The refused 1e39 record does not stop the load, so the object exists and the saver meets the
    // same record again in the source.
    Merge(c.source);
    if (c.turnZ != 0) RotateObjectZ(scene, 1, c.turnZ);
    // Vertices are written from the scene, so setting one there is enough; the source keeps its
    // valid number.
    if (c.putInfinity)
      scene.Object(1).Primitives[0].Vertices[0].Y = std::numeric_limits<float>::infinity();
    std::string target = dir.Write("target.t3g", old);
    std::set<std::string> before = Names();
    try {
      SaveScene(scene, target, When);
      ADD_FAILURE() << "saved";
    } catch (const SaveError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.reason));
      EXPECT_THAT(e.what(), HasSubstr("nothing was written"));
    }
    EXPECT_EQ(test::ReadBytes(target), old);
    EXPECT_EQ(Names(), before) << "no temporary file is left behind";
  }
}

TEST_F(SaveSceneTest, TheLargestDisplacementsThatLoadAreWritten) {
  // 3.4e38 turned by a half turn is -3.4e38, and FLT_MAX itself stays FLT_MAX.
  Merge(" 2 1 0 1 1 2 3\r\n 3 1 3.4e38 0 340282346638528859811704183484516925440 1 1\r\n");
  // The half turn flips the signs of X and Z. Both are at the edge of the range, and the small
  // remainder that the turn leaves must not be taken for an overflow.
  RotateObjectY(scene, 1, std::numbers::pi);
  std::string target = dir.File("edge.t3g");
  SaveScene(scene, target, When);
  Scene reloaded;
  // A separate reporter, so that only messages from the reload count.
  test::RecordingReporter reloadReport;
  AddObjectFromFile(reloaded, target, reloadReport);
  EXPECT_TRUE(reloadReport.messages.empty());
  // The group is still there after the reload, so its displacement was accepted and not skipped.
  ASSERT_EQ(reloaded.Object(1).MotionGroups.size(), 1u);
}

// The bound the saver checks against is where the loader stops reading a two-decimal text.
TEST(FloatRange, FitsFloatIsWhatTheLoaderReadsBack) {
  const double bound = FloatOverflowBound;
  // The doubles directly below and above the bound are included, so a wrong choice between < and
  // <= would show.
  const double values[] = {0.0,
                           1e38,
                           std::numeric_limits<float>::max(),
                           std::nextafter(bound, 0.0),
                           bound,
                           std::nextafter(bound, 1e300),
                           4.24264061450958225e38,
                           1e39,
                           1e300};
  for (double magnitude : values) {
    for (double value : {magnitude, -magnitude}) {
      std::string text;
      AppendTwoDecimals(text, value);
      float read = 0;
      const bool loads = ParseT3gReal(text, &read) == RealParse::Ok;
      // The same text a save would contain is parsed, and the check must agree with the parser in
      // both directions: refusing what loads is as wrong as passing what does not.
      EXPECT_EQ(FitsFloat(value), loads) << text;
    }
  }
  // Comparisons with NaN are false, so a check phrased as "not beyond the bound" would let it
  // through.
  EXPECT_FALSE(FitsFloat(std::numeric_limits<double>::quiet_NaN()));
  EXPECT_FALSE(FitsFloat(std::numeric_limits<double>::infinity()));
}

// The saver has to recognise the file itself and not its spelling: a path with "..", a symbolic
// link and a hard link all lead to the loaded source. Writing to it would destroy the text that
// saving depends on.
TEST_F(SaveSceneTest, RefusesATargetThatIsALoadedSource) {
  const std::string bytes = " 2 1 0 1 1 2 3\r\n";
  std::string source = Merge(bytes);
  // The directory must exist for "sub/.." to resolve; model1.t3g is the name Merge gave the first
  // file.
  fs::create_directory(dir.File("sub"));
  fs::create_symlink(source, dir.File("link.t3g"));
  fs::create_hard_link(source, dir.File("hard.t3g"));
  for (const std::string& target :
       {source, dir.File("sub/../model1.t3g"), dir.File("link.t3g"), dir.File("hard.t3g")}) {
    try {
      SaveScene(scene, target, When);
      ADD_FAILURE() << target << " was written";
    } catch (const SaveError& e) {
      EXPECT_STREQ(e.what(), LoadedNameMessage);
    }
    EXPECT_EQ(test::ReadBytes(source), bytes);
  }
}

// The save runs as an unprivileged user because root ignores permission bits and would be able to
// write the file.
TEST_F(SaveSceneTest, AReadOnlyTargetIsRefusedWithTheSystemReason) {
  // Others may create files in the directory, which leaves the target's own mode as the only
  // reason to refuse. Renaming a new file over it would need no more than this directory
  // permission, so the target itself has to be checked.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  std::string source = Merge(" 2 1 0 1 1 2 3\r\n");
  // The source is read again during the save, so the other user needs access to it.
  ASSERT_EQ(::chmod(source.c_str(), 0644), 0);
  std::string target = dir.Write("locked.t3g", "locked");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  // The result tells the cases apart: 1 means it was saved, 2 that the message was wrong and 0
  // that it was refused as expected.
  int status = test::RunAsUnprivileged([&] {
    try {
      SaveScene(scene, target, When);
      return 1;
    } catch (const SaveError& e) {
      return std::string(e.what()) == target + ": Permission denied" ? 0 : 2;
    }
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::ReadBytes(target), "locked");
}

// A source edited after loading: the saver never reads a vertex the primitive lacks, and what it
// writes loads back without a message.
TEST_F(SaveSceneTest, ASourceChangedSinceLoadingStillWritesAFileThatReloads) {
  std::string file = Merge(" 2 1 0 2 1 1 1 2 2 2\r\n");
  dir.Write(fs::path(file).filename().string(),
            " 2 1 0 5 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0\r\n"  // more vertices than the primitive has
            " 2 1 0 3 0 0 0 0 0 0 0 0 0\r\n"              // scan line 2 matches no primitive
            "new comment\r\n");
  std::string saved = Save();
  // The first record asks for 5 vertices and gets the 2 its primitive has, with the count written
  // as 2 to match. The second has no primitive and becomes a record with count 0. The comment is
  // taken from the edited file.
  EXPECT_EQ(saved, DateLine() + FileLine(file) +
                       " 2 1 0 2 1 1 1 2 2 2 \r\n"
                       " 2 1 0 0 \r\n"
                       "new comment\r\n");
  ClearScene(scene);
  AddObjectFromFile(scene, dir.Write("reloaded.t3g", saved), reporter);
  EXPECT_TRUE(reporter.messages.empty());
  EXPECT_EQ(scene.Object(1).TotalVertexCount(), 2);
}

TEST_F(SaveSceneTest, APrimitiveMissingFromTheObjectWritesNoVertices) {
  std::string file = Merge("just a comment\r\n");
  dir.Write(fs::path(file).filename().string(), " 2 4 1 3 0 0 0 1 0 0 0 1 0\r\n");
  // Kind 4 and colour 1 come from the record, but the count is 0 because the object has no
  // primitive to supply the three vertices.
  EXPECT_EQ(Save(), DateLine() + FileLine(file) + " 2 4 1 0 \r\n");
}

// Records find their primitives by scan-line number, whatever order the list is in.
TEST_F(SaveSceneTest, RecordsFindTheirPrimitivesByScanLine) {
  std::string file = Merge(" 2 1 0 1 0 0 0\r\n 2 1 0 1 0 0 0\r\n 2 1 0 1 0 0 0\r\n");
  std::vector<Primitive>& list = scene.Object(1).Primitives;
  // A different X for each primitive shows in the output which one a record was given.
  for (int k = 0; k < 3; ++k) list[k].Vertices[0].X = static_cast<float>(k + 1);
  const std::string inOrder = " 2 1 0 1 1 0 0 \r\n 2 1 0 1 2 0 0 \r\n 2 1 0 1 3 0 0 \r\n";
  EXPECT_EQ(Save(), DateLine() + FileLine(file) + inOrder);
  // The list is no longer in scan-line order, so taking the next primitive for each record would
  // now give 3, 2, 1.
  std::swap(list[0], list[2]);
  EXPECT_EQ(Save(), DateLine() + FileLine(file) + inOrder);
}

// A record that no primitive matches is written without vertices, never with the first
// primitive's, whether the list is in load order or not.
TEST_F(SaveSceneTest, ARecordWithoutItsPrimitiveGetsNoVerticesInAnyOrder) {
  std::string file = Merge(" 2 1 0 1 1 0 0\r\n 2 1 0 1 2 0 0\r\n");
  // The edited source has a third record, while the object still holds only two primitives.
  dir.Write(fs::path(file).filename().string(),
            " 2 1 0 1 0 0 0\r\n 2 1 0 1 0 0 0\r\n 2 1 0 1 0 0 0\r\n");
  const std::string expected =
      DateLine() + FileLine(file) + " 2 1 0 1 1 0 0 \r\n 2 1 0 1 2 0 0 \r\n 2 1 0 0 \r\n";
  EXPECT_EQ(Save(), expected);
  std::vector<Primitive>& list = scene.Object(1).Primitives;
  // Repeats the check with the list out of order, where a failed lookup must also end in no
  // vertices.
  std::swap(list[0], list[1]);
  EXPECT_EQ(Save(), expected);
}

// The primitives are found in one walk along the list: a primitive taken out of the middle, and
// one whose record is gone, leave their records without vertices and the others with theirs.
TEST_F(SaveSceneTest, RecordsAndPrimitivesWithoutPartnersInALoadOrderList) {
  std::string file = Merge(
      " 2 1 0 1 0 0 0\r\nnote\r\n 2 1 0 1 0 0 0\r\n 2 1 0 1 0 0 0\r\n"
      " 2 1 0 1 0 0 0\r\n");
  std::vector<Primitive>& list = scene.Object(1).Primitives;
  ASSERT_EQ(list.size(), 4u);
  for (int k = 0; k < 4; ++k) list[k].Vertices[0].X = static_cast<float>(k + 1);
  list.erase(list.begin() + 1);  // the record on scan line 3
  list.back().Id = 9;            // no record on scan line 9; the one on line 5 has lost it
  EXPECT_EQ(Save(), DateLine() + FileLine(file) +
                        " 2 1 0 1 1 0 0 \r\nnote\r\n 2 1 0 0 \r\n 2 1 0 1 3 0 0 \r\n 2 1 0 0 \r\n");
}

// Objects large enough to have their coordinates formatted ahead, several at once, and a small
// one formatted as it is written: every record gets its own primitive's vertices, as many as it
// asks for.
TEST_F(SaveSceneTest, ObjectsFormattedAheadGiveEachRecordItsVertices) {
  constexpr int Records = 100;  // of four vertices: above the size formatted ahead
  // Builds a source of 100 records with all coordinates 0. The record with the given index asks
  // for two vertices, or six numbers; -1 matches no index and leaves them all at four.
  auto sourceOf = [](int shortRecord) {
    std::string text;
    for (int r = 0; r < Records; ++r) {
      text += " 2 4 " + std::to_string(r % 16) + (r == shortRecord ? " 2" : " 4");
      for (int c = 0; c < (r == shortRecord ? 6 : 12); ++c) text += " 0";
      text += "\r\n";
    }
    return text;
  };
  std::vector<std::string> files;
  for (int n = 0; n < 3; ++n) files.push_back(Merge(sourceOf(-1)));
  files.push_back(Merge(" 2 1 0 1 0 0 0\r\n"));
  // Runs on through all four objects so that a mix-up of records or objects shows. Braced values
  // are evaluated left to right, so the first vertex is (-3000, 0.37, -2).
  int counter = 0;
  for (int n = 1; n <= 4; ++n)
    for (Primitive& p : scene.Object(n).Primitives)
      for (Point3& v : p.Vertices)
        v = {counter++ / 8.0f - 3000.0f, counter++ * 0.37f, -static_cast<float>(counter++)};
  // The second object's source now asks for only two vertices of its fifth record.
  dir.Write(fs::path(files[1]).filename().string(), sourceOf(4));

  std::string expected = DateLine();
  for (int n = 1; n <= 4; ++n) {
    expected += FileLine(files[static_cast<std::size_t>(n - 1)]);
    const std::vector<Primitive>& list = scene.Object(n).Primitives;
    for (std::size_t r = 0; r < list.size(); ++r) {
      // Only the shortened record, index 4 of object 2, differs from its primitive's own count.
      const int count = n == 2 && r == 4 ? 2 : list[r].VertexCount();
      expected += " 2 " + std::to_string(list[r].Kind) + " " + std::to_string(list[r].Colour) +
                  " " + std::to_string(count) + " ";
      for (int k = 0; k < count; ++k) {
        const Point3& v = list[r].Vertices[static_cast<std::size_t>(k)];
        for (float value : {v.X, v.Y, v.Z}) {
          char text[MaxCoordinateChars];
          // The expected text comes from the coordinate writer itself, so this test checks which
          // values are written where; the format is covered by CoordinateFormats.
          expected.append(text, WriteT3gCoordinate(text, value));
          expected += ' ';
        }
      }
      expected += "\r\n";
    }
  }
  EXPECT_EQ(Save(), expected);
}

// More objects than are made at once: the lines that hang on the objects before (the one type-1
// record, the shifted vertex numbers) follow them across the groups, and of two failing
// sources the first in the file's order is the one reported, whichever is met first.
TEST_F(SaveSceneTest, ManyObjectsKeepTheirOrderAndTheFirstFailureIsReported) {
  constexpr int Objects = 20;
  std::vector<std::string> sources;
  for (int n = 1; n <= Objects; ++n)
    sources.push_back(
        Merge(". object " + std::to_string(n) +
              "\r\n 1 0 0 0 0 0 0 0\r\n 2 1 0 2 1 2 3 4 5 6\r\n 3 1 0 0 5 2 2 1\r\n"));
  std::string expected = DateLine();
  for (int n = 1; n <= Objects; ++n) {
    expected += FileLine(sources[static_cast<std::size_t>(n - 1)]);
    expected += ". object " + std::to_string(n) + "\r\n";
    if (n == 1) expected += " 1 " + std::to_string(Objects) + " 0 0 0 0 0 0\r\n";
    expected += " 2 1 0 2 1 2 3 4 5 6 \r\n";
    expected += " 3 1 0.00 0.00 5.00 2 " + std::to_string(2 * n) + " " + std::to_string(2 * n - 1) +
                " \r\n";
  }
  EXPECT_EQ(Save(), expected);

  for (int late : {Objects, 13, 9}) {
    SCOPED_TRACE(late);
    std::string target = dir.File("failed.t3g");
    fs::remove(sources[4]);
    fs::remove(sources[static_cast<std::size_t>(late - 1)]);
    try {
      SaveScene(scene, target, When);
      ADD_FAILURE() << "saved";
    } catch (const SaveError& e) {
      EXPECT_EQ(std::string(e.what()), sources[4] + ": No such file or directory");
    }
    EXPECT_FALSE(fs::exists(target));
  }
}

TEST(CurrentSaveTimestamp, UsesTheProcessLocaleFormats) {
  // The C locale's short date and long time.
  SaveTimestamp now = CurrentSaveTimestamp();
  // A program starts in the C locale unless it sets another. Only the shape is compared, since the
  // actual time changes from run to run.
  EXPECT_THAT(now.Date, MatchesRegex("[0-9][0-9]/[0-9][0-9]/[0-9][0-9]"));
  EXPECT_THAT(now.Time, MatchesRegex("[0-9][0-9]:[0-9][0-9]:[0-9][0-9]"));
}

}  // namespace
}  // namespace kivo
