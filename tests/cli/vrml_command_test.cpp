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
  EXPECT_EQ(Count(world, "Shape {"), 6u + 7u);
  EXPECT_EQ(Count(world, "geometry PointSet"), 7u);
  EXPECT_THAT(world, HasSubstr(Utf8ToCp1251("\r\n###.  ФАЙЛ - " + cube) + "\r\n"));
  EXPECT_THAT(world,
              HasSubstr("\r\n###  1 0.00 120.00 0.00 4 21 22 23 24 \r\n"));  // the lid's motion
}

TEST(T3gVrml, OperationsApplyBeforeTheExport) {
  test::TempDir dir;
  std::string source = dir.Write("point.t3g", " 2 1 0 1 0 0 5\r\n");
  std::string out = dir.File("world.wrl");
  test::ProcessResult r =
      test::RunT3g({"vrml", "--rotate-x", "1.5707963267948966", "-o", out, source});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(test::ReadBytes(out), HasSubstr("\r\n   0.00   -5.00    0.00 \r\n"));
}

TEST(T3gVrml, ExitStatusesAsForSave) {
  test::TempDir dir;
  std::string good = dir.Write("good.t3g", " 2 1 0 1 1 2 3\r\n");
  std::string damaged = dir.Write("damaged.t3g", " 2 1 0 1 1 2 3\r\n 2 1 x\r\n");
  std::string old = dir.Write("old.wrl", "old world");
  std::vector<std::string> hundredAndOne = {"vrml", "-o", old};
  hundredAndOne.insert(hundredAndOne.end(), MaxObjects + 1, good);
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string stderrPart;
    bool written;  // whether old.wrl was replaced
  };
  const Case cases[] = {
      {{"vrml", "-o", old, good}, 0, "", true},
      {hundredAndOne, 1, std::string(ObjectNumberMessage),
       true},  // the 101st file is refused; what loaded is exported
      {{"vrml", "-o", old, damaged}, 2, "damaged.t3g", false},  // the save cannot read it again
      {{"vrml", good}, 2, "t3g vrml: ", false},                 // no output named
      {{"vrml", "-o", old}, 2, "t3g vrml: ", false},            // no file
      {{"vrml", "-o", old, "--rotate-x", "1,5", good}, 2, "t3g vrml: ", false},
      {{"vrml", "-o", dir.File("no-folder/world.wrl"), good}, 2, "t3g vrml: ", false},
      {{"vrml", "-o", good, good}, 2, "t3g vrml: " + std::string(LoadedNameMessage), false},
  };
  for (const Case& c : cases) {
    dir.Write("old.wrl", "old world");
    test::ProcessResult r = test::RunT3g(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
    EXPECT_THAT(r.err, HasSubstr(c.stderrPart));
    EXPECT_EQ(test::ReadBytes(old) != "old world", c.written) << r.err;
  }
  EXPECT_EQ(test::ReadBytes(good), " 2 1 0 1 1 2 3\r\n");
}

TEST(T3gVrml, HelpNamesTheCommand) {
  test::ProcessResult r = test::RunT3g({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(r.out, HasSubstr("  vrml -o OUT [OPERATION...] FILE...\n"));
}

}  // namespace
}  // namespace kivo
