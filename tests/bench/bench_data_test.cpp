// The benchmarks compare loaders on the same geometry: the generated T3G and OBJ files must hold
// the same vertices, the same every time, and the frame scene what the frame benchmarks assume.

#include "bench/bench_data.h"

#include <charconv>
#include <cmath>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "scene/load_object.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo::bench {
namespace {

// Reads the vertices straight from the OBJ text, in file order, without using a loader, so the
// comparison has an independent side.
std::vector<Point3> ObjVertices(const std::string& obj) {
  std::vector<Point3> vertices;
  std::istringstream lines(obj);
  std::string line;
  while (std::getline(lines, line)) {
    // The space belongs to the test: it keeps out other records that begin with v, such as "vn"
    // and "vt".
    if (line.rfind("v ", 0) != 0) continue;
    Point3 v;
    const char* p = line.data() + 2;
    const char* end = line.data() + line.size();
    for (float* c : {&v.X, &v.Y, &v.Z}) {
      auto result = std::from_chars(p, end, *c);
      EXPECT_EQ(result.ec, std::errc()) << line;
      // from_chars does not skip spaces, so the pointer steps over the single separator itself. In
      // "v 1 2 3" it goes from after the 1 to the 2; after the 3 it is at the end and stays there.
      p = result.ptr + (result.ptr != end);
    }
    vertices.push_back(v);
  }
  return vertices;
}

TEST(BenchData, LargeFilesHoldTheSameGeometryInBothFormatsEveryTime) {
  for (int index : {0, 57, 99}) {
    LargeFile file = MakeLargeFile(index);
    // A second, separate call must give the same bytes, or benchmark runs would not measure the
    // same input.
    LargeFile again = MakeLargeFile(index);
    EXPECT_EQ(file.T3g, again.T3g);
    EXPECT_EQ(file.Obj, again.Obj);
    EXPECT_NEAR(static_cast<double>(file.T3g.size()), static_cast<double>(LargeFileBytes),
                10000.0);  // about 0.5 MB

    test::TempDir dir;
    Scene scene;
    test::RecordingReporter reporter;
    AddObjectFromFile(scene, dir.Write("large.t3g", file.T3g), reporter);
    EXPECT_TRUE(reporter.Texts().empty()) << index;
    EXPECT_TRUE(reporter.notOpened.empty()) << index;
    const ObjectSlot& object = scene.Object(1);
    EXPECT_EQ(object.TotalVertexCount(), file.Vertices);
    EXPECT_EQ(object.MotionGroups.size(), static_cast<std::size_t>(MotionGroupsPerFile));

    std::vector<Point3> loaded;
    for (const Primitive& p : object.Primitives) {
      EXPECT_EQ(p.Kind, KindPolygon);
      EXPECT_EQ(p.VertexCount(), 4);
      loaded.insert(loaded.end(), p.Vertices.begin(), p.Vertices.end());
    }
    // The order and the exact float values must agree, so both texts have to write each number
    // precisely enough to be read back as the same float.
    EXPECT_EQ(loaded, ObjVertices(file.Obj)) << index;
  }
  // Files of different index must differ, so that a generator ignoring its index is noticed.
  EXPECT_NE(MakeLargeFile(1).T3g, MakeLargeFile(2).T3g);
}

TEST(BenchData, FrameSceneIsAHundredObjectsOfAThousandQuadsInFrontOfTheViewer) {
  for (FrameColours colours : {FrameColours::Mixed, FrameColours::OnePerObject}) {
    auto scene = std::make_unique<Scene>();
    MakeFrameScene(*scene, colours);
    ASSERT_EQ(scene->LoadedCount, FrameObjects);
    // Objects are numbered from 1.
    for (int n = 1; n <= FrameObjects; ++n) {
      const ObjectSlot& object = scene->Object(n);
      EXPECT_EQ(object.Translation, (Point3{0.0f, 0.0f, -800.0f}));
      EXPECT_EQ(object.PrimitiveCount(), FramePolygonsPerObject);
      EXPECT_EQ(object.TotalVertexCount(), 4 * FramePolygonsPerObject);
      std::set<int> objectColours;
      for (const Primitive& p : object.Primitives) {
        ASSERT_EQ(p.Kind, KindPolygon);
        ASSERT_LE(p.Colour, MaxColour);
        objectColours.insert(p.Colour);
        // Inside the view of the default frustum at that depth (x within +-266, y within +-190).
        for (const Point3& v : p.Vertices) {
          // The limits apply to the vertices before the translation. Their ratio, 266 / 190 = 1.4,
          // is that of the window's outer size, 795 / 567.
          ASSERT_LE(std::abs(v.X), 266.0f);
          ASSERT_LE(std::abs(v.Y), 190.0f);
        }
      }
      // Colours count from 0 to MaxColour, so a mixed object that uses all of them has MaxColour +
      // 1 different ones; in the other scene each object has a single colour.
      EXPECT_EQ(objectColours.size(), colours == FrameColours::Mixed ? MaxColour + 1u : 1u) << n;
    }
  }
}

}  // namespace
}  // namespace kivo::bench
