// The bundled example models show what they promise: the chest's parts move by their keys, the
// colour chart has every colour in points, lines and polygons, and the merged scene is a file
// as the save writes it, which the loader reads and the saver writes back unchanged.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "scene/load_object.h"
#include "scene/motion.h"
#include "scene/save_scene.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::ElementsAre;

const char* const EveryExample[] = {"cube.t3g",  "wireframe.t3g", "points.t3g",
                                    "chest.t3g", "colours.t3g",   "scene.t3g"};

struct Loaded {
  Scene scene;
  test::RecordingReporter reporter;
  explicit Loaded(const char* name) { AddObjectFromFile(scene, test::ExamplePath(name), reporter); }
  explicit Loaded(const std::string& path) { AddObjectFromFile(scene, path, reporter); }
  ObjectSlot& Object() { return scene.Object(1); }
};

// Every vertex of the object in running order.
std::vector<Point3> Vertices(const ObjectSlot& object) {
  std::vector<Point3> all;
  for (const Primitive& p : object.Primitives)
    all.insert(all.end(), p.Vertices.begin(), p.Vertices.end());
  return all;
}

void RunFrames(Scene& scene, int frames) {
  for (int f = 0; f < frames; ++f) StepAllMotions(scene);
}

// The chest's parts, each by the running number of one of its vertices: where a key moves it.
TEST(ExampleModels, ChestPartsMoveByTheirKeysAndOnlyThey) {
  struct Part {
    const char* name;
    int vertex;  // running number
  };
  // The body is vertices 1..16; each drawer is a box of 24 vertices and a handle of 2.
  const Part parts[] = {{"body", 1}, {"drawer 1", 17},  {"drawer 2", 43}, {"drawer 3", 69},
                        {"lid", 95}, {"bar foot", 119}, {"bar top", 120}};
  struct Key {
    int group;
    std::vector<Point3> moves;  // per part, after a whole run
  };
  // Drawn at 0.7 of its first size so that it is whole in the first frame.
  const Point3 none{}, out{0, 0, 105}, up{0, 63, 0}, higher{0, 91, 0};
  const Key keys[] = {
      {1, {none, out, none, none, none, none, none}},
      {2, {none, none, out, none, none, none, none}},
      {3, {none, none, none, out, none, none, none}},
      {4, {none, none, none, none, up, up, up}},
      {5, {none, none, none, none, none, none, {0, 28, 0}}},
  };
  for (const Key& key : keys) {
    Loaded chest("chest.t3g");
    ASSERT_TRUE(chest.reporter.messages.empty());
    const std::vector<Point3> before = Vertices(chest.Object());
    ReverseMotion(chest.scene, 1, key.group);
    RunFrames(chest.scene, DefaultStepCount);
    const std::vector<Point3> after = Vertices(chest.Object());
    for (std::size_t p = 0; p < std::size(parts); ++p) {
      const Point3& a = before[parts[p].vertex - 1];
      const Point3& b = after[parts[p].vertex - 1];
      EXPECT_NEAR(b.X - a.X, key.moves[p].X, 0.01) << "key " << key.group << ", " << parts[p].name;
      EXPECT_NEAR(b.Y - a.Y, key.moves[p].Y, 0.01) << "key " << key.group << ", " << parts[p].name;
      EXPECT_NEAR(b.Z - a.Z, key.moves[p].Z, 0.01) << "key " << key.group << ", " << parts[p].name;
    }
  }
  // Backspace starts every group: the lid and the bar's top both rise, the drawers come out;
  // pressed again after the run, everything goes back.
  Loaded chest("chest.t3g");
  const std::vector<Point3> start = Vertices(chest.Object());
  for (int round = 0; round < 2; ++round) {
    for (int g = 1; g <= MaxGroupNumber; ++g) ReverseMotion(chest.scene, 1, g);
    RunFrames(chest.scene, DefaultStepCount);
    if (round == 0) {
      const std::vector<Point3> open = Vertices(chest.Object());
      EXPECT_NEAR(open[120 - 1].Y - start[120 - 1].Y, higher.Y, 0.01);
      EXPECT_NEAR(open[69 - 1].Z - start[69 - 1].Z, out.Z, 0.01);
    }
  }
  const std::vector<Point3> closed = Vertices(chest.Object());
  for (std::size_t v = 0; v < start.size(); ++v) {
    EXPECT_NEAR(closed[v].X, start[v].X, 0.01) << v + 1;
    EXPECT_NEAR(closed[v].Y, start[v].Y, 0.01) << v + 1;
    EXPECT_NEAR(closed[v].Z, start[v].Z, 0.01) << v + 1;
  }
}

TEST(ExampleModels, ColourChartHasEveryColourAsPointsLinesAndPolygons) {
  Loaded chart("colours.t3g");
  ASSERT_TRUE(chart.reporter.messages.empty());
  std::set<std::pair<int, int>> seen;  // (colour, kind)
  for (const Primitive& p : chart.Object().Primitives) seen.insert({p.Colour, p.Kind});
  for (int colour = 0; colour <= MaxColour; ++colour) {
    for (int kind : {KindPoints, KindLineSegments, KindPolygon}) {
      EXPECT_TRUE(seen.count({colour, kind})) << "colour " << colour << ", kind " << kind;
    }
  }
}

// The lines of a T3G file that are records (they begin with a blank).
std::vector<std::string> RecordLines(const std::string& bytes) {
  std::vector<std::string> records;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] == ' ') records.push_back(line);
  }
  return records;
}

TEST(ExampleModels, MergedSceneIsASavedFileThatSavesBackUnchanged) {
  const std::string original = test::ReadBytes(test::ExamplePath("scene.t3g"));
  // The save's own header, and one file line for each of the three merged models.
  EXPECT_EQ(original.rfind(". \xd4\xe0\xe9\xeb \xef\xe5\xf0\xe5\xef\xe8\xf1\xe0\xed ", 0), 0u);
  int fileLines = 0;
  for (std::size_t at = 0;
       (at = original.find("\r\n.  \xd4\xc0\xc9\xcb - ", at)) != std::string::npos; ++at) {
    ++fileLines;
  }
  EXPECT_EQ(fileLines, 3);

  Loaded merged("scene.t3g");
  ASSERT_TRUE(merged.reporter.messages.empty());
  std::set<int> groups;
  for (const MotionGroup& g : merged.Object().MotionGroups) groups.insert(g.GroupNumber);
  EXPECT_THAT(groups, ElementsAre(1, 2));

  test::TempDir dir;
  const std::string again = dir.File("again.t3g");
  SaveScene(merged.scene, again);
  EXPECT_EQ(RecordLines(test::ReadBytes(again)), RecordLines(original));
}

TEST(ExampleModels, AllLoadTogetherAndSurviveASave) {
  Scene scene;
  test::RecordingReporter reporter;
  for (const char* name : EveryExample) AddObjectFromFile(scene, test::ExamplePath(name), reporter);
  ASSERT_TRUE(reporter.messages.empty());
  ASSERT_EQ(scene.LoadedCount, static_cast<int>(std::size(EveryExample)));
  test::TempDir dir;
  const std::string saved = dir.File("all.t3g");
  SaveScene(scene, saved);
  Scene back;
  AddObjectFromFile(back, saved, reporter);
  ASSERT_TRUE(reporter.messages.empty());
  std::size_t primitives = 0, groups = 0;
  for (int n = 1; n <= scene.LoadedCount; ++n) {
    primitives += scene.Object(n).Primitives.size();
    groups += scene.Object(n).MotionGroups.size();
  }
  EXPECT_EQ(back.Object(1).Primitives.size(), primitives);
  EXPECT_EQ(back.Object(1).MotionGroups.size(), groups);
}

// Every example written with LF line ends, as a script or a Unix editor would, is the same model:
// the loader reads the same objects, and the save writes the same bytes, its CR LF line ends
// included. (The saved file names its source, so both are saved from sources of one name.)
TEST(ExampleModels, WithLfLineEndsLoadAndSaveAsThemselves) {
  const SaveTimestamp when{"02.01.2027", "10:00:00"};
  test::TempDir crLf, lf;
  for (const char* name : EveryExample) {
    std::string bytes = test::ReadBytes(test::ExamplePath(name));
    ASSERT_NE(bytes.find("\r\n"), std::string::npos) << name;
    const std::string original = crLf.Write(name, bytes);
    std::erase(bytes, '\r');
    const std::string unix = lf.Write(name, bytes);

    Loaded a(original), b(unix);
    ASSERT_TRUE(a.reporter.messages.empty()) << name;
    ASSERT_TRUE(b.reporter.messages.empty()) << name;
    EXPECT_EQ(b.Object().Primitives, a.Object().Primitives) << name;
    EXPECT_EQ(b.Object().MotionGroups, a.Object().MotionGroups) << name;

    SaveScene(a.scene, crLf.File("saved.t3g"), when);
    SaveScene(b.scene, lf.File("saved.t3g"), when);
    std::string fromLf = test::ReadBytes(lf.File("saved.t3g"));
    const std::string fromCrLf = test::ReadBytes(crLf.File("saved.t3g"));
    const std::size_t at = fromLf.find(unix);
    ASSERT_NE(at, std::string::npos) << name;
    fromLf.replace(at, unix.size(), original);
    EXPECT_EQ(fromLf, fromCrLf) << name;
  }
}

}  // namespace
}  // namespace kivo
