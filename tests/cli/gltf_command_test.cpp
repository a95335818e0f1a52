// t3g gltf, run as a program: the containers, the lights, the primitives left out, the names.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

TEST(T3gGltf, ContainerByTheOutputsName) {
  test::TempDir dir;
  const std::string cube = test::ExamplePath("cube.t3g");
  struct Case {
    const char* name;
    std::string start;
  };
  const Case cases[] = {{"cube.glb", "glTF"}, {"CUBE.GLB", "glTF"}, {"cube.gltf", "{"}};
  for (const Case& c : cases) {
    test::ProcessResult r = test::RunT3g({"gltf", "-o", dir.File(c.name), cube});
    EXPECT_EQ(r.status, 0) << c.name << ": " << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_THAT(test::ReadBytes(dir.File(c.name)), StartsWith(c.start)) << c.name;
  }
  const std::string text = test::ReadBytes(dir.File("cube.gltf"));
  EXPECT_THAT(text, HasSubstr("\"uri\": \"data:application/octet-stream;base64,"));
  EXPECT_THAT(text, HasSubstr("\"name\": \"cube\""));
  EXPECT_THAT(text, HasSubstr("\"name\": \"cube.t3g\""));
  EXPECT_THAT(text, HasSubstr("\"targetNames\""));
  EXPECT_THAT(text, Not(HasSubstr("KHR_lights_punctual")));
  EXPECT_FALSE(std::filesystem::exists(dir.File("cube.bin")));
}

TEST(T3gGltf, LightsOnlyWhenAskedFor) {
  test::TempDir dir;
  const std::string out = dir.File("lit.gltf");
  test::ProcessResult r =
      test::RunT3g({"gltf", "--lights", "-o", out, test::ExamplePath("cube.t3g")});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string text = test::ReadBytes(out);
  EXPECT_THAT(text, HasSubstr("\"extensionsUsed\""));
  EXPECT_THAT(text, HasSubstr("\"type\": \"spot\""));  // light 1 at start, the only one on
  EXPECT_THAT(text, Not(HasSubstr("\"type\": \"directional\"")));
  // After "--" the switch is a file name.
  r = test::RunT3g({"gltf", "-o", out, "--", "--lights"});
  // No file of that name exists, so the load fails with status 1. Read as an option, --lights
  // would leave no file at all, which is status 2 as in ExitStatusesAsForSave.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_THAT(r.err, HasSubstr("--lights"));
}

// --scale F grows the scene F times about its middle; anything but a number above 0 is refused
// before anything is loaded or written.
TEST(T3gGltf, ScaleTakesANumberAboveZero) {
  test::TempDir dir;
  const std::string out = dir.File("scaled.gltf");
  test::ProcessResult r =
      test::RunT3g({"gltf", "--scale", "0.001", "-o", out, test::ExamplePath("cube.t3g")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(test::ReadBytes(out), HasSubstr("\"scale\": [\n"));
  for (const char* bad : {"0", "-2", "x", "1e999", "nan", ""}) {
    const std::string refused = dir.File("refused.glb");
    r = test::RunT3g({"html", "--scale", bad, "-o", refused, test::ExamplePath("cube.t3g")});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_THAT(r.err, HasSubstr("--scale wants a number above 0, not '" + std::string(bad) + "'"));
    r = test::RunT3g(
        {"gltf", "--scale=" + std::string(bad), "-o", refused, test::ExamplePath("cube.t3g")});
    EXPECT_EQ(r.status, 2) << bad;
    EXPECT_FALSE(std::filesystem::exists(refused)) << bad;
  }
}

TEST(T3gGltf, PrimitivesTheViewerDoesNotDrawAreCounted) {
  test::TempDir dir;
  // The second number of a record that begins with 2 is the kind of primitive. Kinds 0 and 7 are
  // left out and kind 1, a point, is exported, hence the count of 2. Leaving them out is only a
  // notice, so the status stays 0.
  std::string source =
      dir.Write("odd.t3g", " 2 0 1 1 0 0 0\r\n 2 7 1 1 0 0 0\r\n 2 1 0 1 1 2 3\r\n");
  test::ProcessResult r = test::RunT3g({"gltf", "-o", dir.File("odd.glb"), source});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_THAT(r.err, HasSubstr("t3g gltf: left out 2 primitive(s) that the viewer does not draw"));
}

TEST(T3gGltf, NodesAreNamedAfterTheirFilesInUtf8) {
  test::TempDir dir;
  const std::string model = " 2 1 0 1 1 2 3\r\n";
  // A name in code page 1251 ("модель") is converted; a name in UTF-8 stays as it is.
  const std::string cp1251 = dir.Write("\xEC\xEE\xE4\xE5\xEB\xFC.t3g", model);
  const std::string utf8 = dir.Write("куб.t3g", model);
  const std::string out = dir.File("named.gltf");
  test::ProcessResult r = test::RunT3g({"gltf", "-o", out, cp1251, utf8});
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string text = test::ReadBytes(out);
  // The nodes without the extension, the meshes with it.
  for (const char* name : {"модель", "куб", "модель.t3g", "куб.t3g"})
    EXPECT_THAT(text, HasSubstr("\"name\": \"" + std::string(name) + "\"")) << name;
}

TEST(T3gGltf, HelpNamesTheCommand) {
  test::ProcessResult r = test::RunT3g({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_THAT(
      r.out,
      HasSubstr("  gltf -o OUT.glb|OUT.gltf [--lights] [--scale F] [OPERATION...] FILE...\n"));
  // Its own help, as every command has: nothing else is checked, nothing is written.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"gltf", "--help"},
                                               {"gltf", "--lights", "-o", "x.obj", "--help"}}) {
    r = test::RunT3g(args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_THAT(r.out, StartsWith("Usage: t3g gltf -o OUT.glb|OUT.gltf [--lights]"));
    EXPECT_THAT(r.out, HasSubstr("--frames N"));
    EXPECT_EQ(r.err, "");
  }
}

}  // namespace
}  // namespace kivo
