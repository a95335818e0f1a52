// Tests of the motion groups: starts, steps, reverses and refused steps.
#include "scene/motion.h"

#include <gtest/gtest.h>

#include <numbers>

#include "scene/load_object.h"
#include "scene/turns.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// A triangle (vertices 1..3) and a line (vertices 4 and 5) with the groups given.
std::string Model(const std::string& groups) {
  // Vertex 4 stands at the origin and vertex 5 at Z = 10, so a displacement of 5 along Z should
  // leave them at 5 and 15.
  return " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
         " 2 2 15 2 0 0 0 0 0 10\r\n" +
         groups;
}

class MotionTest : public ::testing::Test {
 protected:
  // The reference points into the scene, and one test goes on using the first object's reference
  // after loading a second, so slots must stay in place while objects are added.
  ObjectSlot& Load(const std::string& bytes) {
    // The running number gives each load its own file, so a second model does not overwrite the
    // first.
    int n = AddObjectFromFile(scene, dir.Write("m" + std::to_string(++files) + ".t3g", bytes),
                              reporter);
    // Even the odd vertex lists used below, with 0, -4 or 9 in them, have to load without a
    // message.
    EXPECT_TRUE(reporter.messages.empty());
    return scene.Object(n);
  }
  // Copies the vertices in primitive order, so index v is vertex number v + 1 and later steps do
  // not alter the snapshot.
  static std::vector<Point3> Vertices(const ObjectSlot& object) {
    std::vector<Point3> all;
    for (const Primitive& p : object.Primitives)
      all.insert(all.end(), p.Vertices.begin(), p.Vertices.end());
    return all;
  }
  void Frames(int count) {
    for (int i = 0; i < count; ++i) StepAllMotions(scene);
  }

  test::TempDir dir;
  Scene scene;
  test::RecordingReporter reporter;
  int files = 0;
};

TEST_F(MotionTest, AStartAndTenFramesMoveByTheFileDisplacement) {
  // Group 1 has displacement (0, 0, 5) and lists two vertices, 4 and 5; one step is therefore 0.5
  // along Z.
  ObjectSlot& object = Load(Model(" 3 1 0 0 5 2 4 5\r\n"));
  std::vector<Point3> start = Vertices(object);
  ReverseMotion(scene, 1, 1);
  EXPECT_EQ(object.MotionState[1], 10);
  Frames(9);
  EXPECT_EQ(object.MotionState[1], 1);
  Frames(1);
  EXPECT_EQ(object.MotionState[1], MotionAtRest);
  std::vector<Point3> now = Vertices(object);
  // Unlisted vertices must be untouched, hence the exact comparison; the moved ones add up ten
  // steps and get a tolerance.
  for (std::size_t v = 0; v < 3; ++v) EXPECT_EQ(now[v], start[v]);
  EXPECT_NEAR(now[3].Z, 5.0f, 1e-5f);
  EXPECT_NEAR(now[4].Z, 15.0f, 1e-5f);
  Frames(3);  // at rest: nothing more moves
  EXPECT_EQ(Vertices(object), now);
}

TEST_F(MotionTest, ReverseDuringARunTurnsBackOverTheStepsMade) {
  ObjectSlot& object = Load(Model(" 3 1 0 0 5 2 4 5\r\n"));
  std::vector<Point3> start = Vertices(object);
  ReverseMotion(scene, 1, 1);
  Frames(4);
  EXPECT_NEAR(Vertices(object)[3].Z, 2.0f, 1e-5f);
  ReverseMotion(scene, 1, 1);
  // Four steps made leave six; turning back swaps that for 10 - 6 = 4, just enough to return to
  // the start.
  EXPECT_EQ(object.MotionState[1], 4);
  Frames(4);
  EXPECT_EQ(object.MotionState[1], MotionAtRest);
  EXPECT_NEAR(Vertices(object)[3].Z, start[3].Z, 1e-5f);
  EXPECT_NEAR(Vertices(object)[4].Z, start[4].Z, 1e-5f);
}

TEST_F(MotionTest, ReverseTwiceBeforeAFrameOrOnAMissingGroupChangesNothing) {
  ObjectSlot& object = Load(Model(" 3 1 0 0 5 2 4 5\r\n"));
  // A full copy, because object refers to the live slot and would change with it.
  const ObjectSlot loaded = object;
  ReverseMotion(scene, 1, 1);
  ReverseMotion(scene, 1, 1);
  EXPECT_EQ(object.MotionState[1], MotionAtRest);
  // Each reverse flips the direction of the step, so two of them restore the group exactly as
  // loaded.
  EXPECT_EQ(object.MotionGroups, loaded.MotionGroups);
  // Group 2 has no record in this model, and 0 and 101 lie just outside the group numbers.
  for (int g : {2, 100, 0, 101}) ReverseMotion(scene, 1, g);
  EXPECT_EQ(object.MotionState[2], MotionAbsent);
  Frames(10);
  EXPECT_EQ(Vertices(object), Vertices(loaded));
}

// The vertices are walked in ascending order against the sorted list, whose position advances only
// on a match. With 2 2 5, vertex 2 matches the first entry, the second 2 is then compared with
// vertices 3, 4 and 5, and 5 is not reached.
TEST_F(MotionTest, TheWalkMovesListedVerticesAndStopsAtAnEntryNeverMet) {
  struct Case {
    const char* numbers;      // Count and the vertex numbers of group 1
    std::vector<bool> moved;  // vertices 1..5
  } cases[] = {
      {"2 4 5", {false, false, false, true, true}},
      {"3 2 2 5", {false, true, false, false, false}},  // the repeat holds the position
      {"2 0 3", {false, false, false, false, false}},   // 0 is never met
      {"3 1 9 2", {true, true, false, false, false}},   // sorted 1 2 9: 9 is past the end
      {"2 -4 5", {false, false, false, false, false}},
      {"1 5", {false, false, false, false, true}},
      {"0", {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.numbers);
    // Clearing makes each case's model object 1 again, the number the calls below use.
    ClearScene(scene);
    ObjectSlot& object = Load(Model(std::string(" 3 1 1 0 0 ") + c.numbers + "\r\n"));
    std::vector<Point3> start = Vertices(object);
    ReverseMotion(scene, 1, 1);
    StepAllMotions(scene);
    std::vector<Point3> now = Vertices(object);
    for (std::size_t v = 0; v < 5; ++v) {
      // One step is a single addition of 0.1f, so exact comparison holds.
      EXPECT_EQ(now[v].X, start[v].X + (c.moved[v] ? 0.1f : 0.0f)) << "vertex " << v + 1;
    }
  }
}

TEST_F(MotionTest, GroupsWithOneNumberMoveTogetherEachByItsOwnStep) {
  ObjectSlot& object =
      Load(Model(" 3 2 10 0 0 1 4\r\n"
                 " 3 2 0 20 0 2 4 5\r\n"
                 " 3 3 0 0 30 1 1\r\n"));
  // One call starts both records of group 2. Ten steps of (1, 0, 0) and (0, 2, 0) take vertex 4 to
  // (10, 20, 0).
  ReverseMotion(scene, 1, 2);
  EXPECT_EQ(object.MotionState[3], MotionAtRest);
  Frames(10);
  std::vector<Point3> now = Vertices(object);
  // Vertex 4 is listed in both records and moves by both; vertex 1 is in group 3, at rest.
  EXPECT_NEAR(now[3].X, 10.0f, 1e-4f);
  EXPECT_NEAR(now[3].Y, 20.0f, 1e-4f);
  EXPECT_NEAR(now[4].Y, 20.0f, 1e-4f);
  EXPECT_EQ(now[4].X, 0.0f);
  EXPECT_EQ(now[0], (Point3{0, 0, 0}));
}

TEST_F(MotionTest, ReversingEveryGroupLikeBackspace) {
  ObjectSlot& object = Load(Model(" 3 1 0 0 5 1 4\r\n 3 3 0 5 0 1 5\r\n"));
  ReverseMotion(scene, 1, 3);
  Frames(3);
  EXPECT_EQ(object.MotionState[1], MotionAtRest);
  EXPECT_EQ(object.MotionState[3], 7);
  // Most of these numbers have no record and must be passed over. Group 3, with 7 steps left, gets
  // 10 - 7 = 3, while the resting group 1 starts a full run.
  for (int g = 1; g <= MaxGroupNumber; ++g) ReverseMotion(scene, 1, g);
  EXPECT_EQ(object.MotionState[1], 10);
  EXPECT_EQ(object.MotionState[3], 3);
  // Group 3 is back after three of these frames and has to stay still for the other seven.
  Frames(10);
  std::vector<Point3> now = Vertices(object);
  EXPECT_NEAR(now[3].Z, 5.0f, 1e-5f);  // group 1 ran its whole way
  EXPECT_NEAR(now[4].Y, 0.0f, 1e-5f);  // group 3 went back to its start
}

TEST_F(MotionTest, TurningDuringARunTurnsTheRemainingSteps) {
  ObjectSlot& object = Load(Model(" 3 1 0 0 10 1 4\r\n"));
  ReverseMotion(scene, 1, 1);
  Frames(5);
  EXPECT_NEAR(Vertices(object)[3].Z, 5.0f, 1e-5f);
  RotateObjectX(scene, 1, std::numbers::pi / 2);  // (0, 0, 5) -> (0, 5, 0); Z now points along Y
  Frames(5);
  // The remaining five steps of 1 now run along Y and add to the 5 already there.
  EXPECT_NEAR(Vertices(object)[3].Y, 10.0f, 1e-5f);
  EXPECT_NEAR(Vertices(object)[3].Z, 0.0f, 1e-5f);
}

TEST_F(MotionTest, StepAllMotionsStepsOnlyLoadedObjects) {
  Load(Model(" 3 1 0 0 5 1 4\r\n"));
  ObjectSlot& second = Load(Model(" 3 1 0 0 5 1 4\r\n"));
  ReverseMotion(scene, 2, 1);
  scene.LoadedCount = 1;  // the second object is no longer in use
  Frames(2);
  // The slot can still be read through the reference, but its counter has not gone down.
  EXPECT_EQ(second.MotionState[1], 10);
  EXPECT_EQ(Vertices(second)[3].Z, 0.0f);
}

TEST_F(MotionTest, AStepThatWouldOverflowMovesNothingOfItsGroupNumber) {
  // Group 1 moves vertex 1 (fine) and vertex 4, which stands at 3e38 and would pass the range;
  // a second record of group 1 moves vertex 2, which would be fine too.
  ObjectSlot& object = Load(
      " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
      " 2 2 15 2 3e38 0 0 0 0 10\r\n"
      " 3 1 1e38 0 0 2 1 4\r\n"
      " 3 1 0 10 0 1 2\r\n");
  ReverseMotion(scene, 1, 1);
  // Each step is 1e37 along X. StepMotion is called directly to watch one group without the
  // handling StepAllMotions adds.
  for (int k = 0; k < 4; ++k) StepMotion(scene, 1, 1);  // 3e38 + 4e37 fits
  const std::vector<Point3> before = Vertices(object);
  // Neighbouring floats are about 2e31 apart here, so 1e33 leaves room for the rounding of four
  // steps.
  EXPECT_NEAR(before[3].X, 3.4e38f, 1e33f);
  EXPECT_NEAR(before[1].Y, 4.0f, 1e-5f);
  try {
    StepMotion(scene, 1, 1);  // 3.4e38 + 1e37 does not
    ADD_FAILURE() << "stepped";
  } catch (const FloatRangeError& e) {
    EXPECT_NE(std::string(e.what()).find("motion group 1 of object 1"), std::string::npos);
  }
  // Vertices 1 and 2 could have moved, yet they stay too: a group number steps as a whole or not
  // at all.
  EXPECT_EQ(Vertices(object), before);
}

TEST_F(MotionTest, AVertexOfTwoRecordsOverflowsOnlyWithBothMoves) {
  // Each record alone keeps vertex 4 in range; both in one step would not.
  ObjectSlot& object = Load(
      " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
      " 2 2 15 2 3.3e38 0 0 0 0 10\r\n"
      " 3 1 0.9e38 0 0 1 4\r\n"
      " 3 1 0.9e38 0 0 1 4\r\n");
  ReverseMotion(scene, 1, 1);
  const std::vector<Point3> before = Vertices(object);
  // One record's step gives 3.39e38, below the limit of about 3.403e38; both give 3.48e38. The
  // range check must therefore look at the summed move.
  EXPECT_THROW(StepMotion(scene, 1, 1), FloatRangeError);
  EXPECT_EQ(Vertices(object), before);
}

TEST_F(MotionTest, ARefusedStepStopsItsRunOnceAndTheOthersGoOn) {
  ObjectSlot& first = Load(
      " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
      " 2 2 15 2 3.4e38 0 0 0 0 10\r\n"
      " 3 1 1e38 0 0 1 4\r\n"  // overflows at its first step
      " 3 2 0 0 10 1 5\r\n");  // goes on
  ObjectSlot& second = Load(Model(" 3 1 0 0 5 1 4\r\n"));
  for (int n = 1; n <= 2; ++n) ReverseMotion(scene, n, 1);
  ReverseMotion(scene, 1, 2);
  const std::vector<Point3> start = Vertices(first);
  try {
    // The error comes out only after the remaining groups and objects have been stepped, as the
    // counters below show.
    StepAllMotions(scene);
    ADD_FAILURE() << "no error";
  } catch (const FloatRangeError& e) {
    EXPECT_NE(std::string(e.what()).find("motion group 1 of object 1"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("stopped"), std::string::npos);
  }
  // The refused run is ended rather than kept for another try, otherwise each later frame would
  // throw again.
  EXPECT_EQ(first.MotionState[1], MotionAtRest);
  EXPECT_EQ(Vertices(first)[3], start[3]);
  EXPECT_EQ(first.MotionState[2], 9);
  EXPECT_NEAR(Vertices(first)[4].Z, 11.0f, 1e-5f);
  EXPECT_EQ(second.MotionState[1], 9);
  EXPECT_NEAR(Vertices(second)[3].Z, 0.5f, 1e-6f);
  // The stopped run is not met again: the other frames go without an error.
  for (int k = 0; k < 9; ++k) EXPECT_NO_THROW(StepAllMotions(scene));
  EXPECT_EQ(first.MotionState[2], MotionAtRest);
  EXPECT_EQ(Vertices(first)[3], start[3]);
}

}  // namespace
}  // namespace kivo
