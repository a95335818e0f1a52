// t3g vrml, run as a program: the world it writes from the merged, worked scene.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "scene/cp1251.h"
#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "tests/support/model_fixtures.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

using test::Count;

TEST(T3gVrml, ExportsTheMergedSceneWithAShapePerPrimitive) {
  test::TempDir dir;
  std::string out = dir.File("world.wrl");
  std::string cube = test::ExamplePath("cube.t3g");
  test::ProcessResult r = test::RunT3g({"vrml", "-o", out, cube, test::ExamplePath("points.t3g")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  std::string world = test::ReadBytes(out);
  EXPECT_THAT(world, StartsWith("#VRML V2.0 utf8\r\n"));
  // The cube gives six shapes and the points file seven, one for each point. The next check counts
  // those seven again by their PointSet geometry.
  EXPECT_EQ(Count(world, "Shape {"), 6u + 7u);
  EXPECT_EQ(Count(world, "geometry PointSet"), 7u);
  // The literal is UTF-8 while the world holds this line in CP1251, so the expected text is
  // converted before the bytes are compared.
  EXPECT_THAT(world, HasSubstr(Utf8ToCp1251("\r\n###.  ФАЙЛ - " + cube) + "\r\n"));
  EXPECT_THAT(world,
              HasSubstr("\r\n###  1 0.00 120.00 0.00 4 21 22 23 24 \r\n"));  // the lid's motion
}

TEST(T3gVrml, OperationsApplyBeforeTheExport) {
  test::TempDir dir;
  // The last three numbers are the point's coordinates, (0, 0, 5). A quarter turn about X takes y
  // to y*cos - z*sin = -5 and z to 0, which the export prints with two decimals as 0.00 -5.00
  // 0.00.
  std::string source = dir.Write("point.t3g", " 2 1 0 1 0 0 5\r\n");
  std::string out = dir.File("world.wrl");
  test::ProcessResult r =
      test::RunT3g({"vrml", "--rotate-x", "1.5707963267948966", "-o", out, source});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(test::ReadBytes(out), HasSubstr("\r\n   0.00   -5.00    0.00 \r\n"));
}

TEST(T3gVrml, HelpNamesTheCommand) {
  test::ProcessResult r = test::RunT3g({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("  vrml -o OUT.wrl [OPERATION...] FILE...\n"));
}

}  // namespace
}  // namespace kivo
