// Exported worlds are read by two independent VRML 2.0 parsers: Coin3D (through the small
// coin_vrml_reader program) and tovrmlx3d.

#include <gtest/gtest.h>

#include <sstream>

#include "export/vrml_document.h"
#include "export/vrml_export.h"
#include "scene/load_object.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using test::ExamplePath;
using test::RunProcess;
using test::TempDir;

// A source with every line the converter treats specially: an empty line that swallows a record,
// a lone LF, a record line without a type, kinds that are not drawn, a primitive without
// vertices, a strip of one vertex, an odd segment list, negative zeros, Cyrillic comment bytes.
constexpr std::string_view AwkwardT3g =
    "\xCA\xEE\xEC\xEC\xE5\xED\xF2\xE0\xF0\xE8\xE9\r\n"
    "A\nShape { geometry Box { } }\r\n"
    "\r\n"
    " 2 1 0 1 1 2 3\r\n"
    " X Y\r\n"
    " 2 5 0 1 1 2 3\r\n"
    " 2 4 3 0\r\n"
    " 2 3 1 1 0 0 0\r\n"
    " 2 2 2 3 0 0 0 1 1 1 2 2 2\r\n"
    " 2 1 4 2 -0.004 0 0.004 5 5 5\r\n"
    " 2 4 12 3 0 0 0 10 0 0 0 10 0\r\n"
    " 3 1 0 0 5 2 1 2\r\n";

struct World {
  std::string name;
  std::string source;  // a T3G file
  int points, lines, triangles;
  bool loaded;  // exported from the scene it loads into, or converted as it stands
};

void Write(const World& world, const std::string& target) {
  if (!world.loaded) return ConvertT3GToVrml(world.source, target);
  Scene scene;
  test::RecordingReporter reporter;
  ASSERT_EQ(AddObjectFromFile(scene, world.source, reporter), 1);
  ExportSceneToVrml(scene, target);
}

std::vector<World> Worlds(const TempDir& dir) {
  return {
      {"cube", ExamplePath("cube.t3g"), 0, 0, 24, true},  // six squares, each in both windings
      {"wireframe", ExamplePath("wireframe.t3g"), 0, 67, 0, true},
      {"points", ExamplePath("points.t3g"), 168, 0, 0, true},
      {"chest", ExamplePath("chest.t3g"), 0, 6, 112, true},
      {"colours", ExamplePath("colours.t3g"), 112, 64, 64, true},
      {"scene", ExamplePath("scene.t3g"), 22, 48, 56, true},  // the save's own file, loaded
      // One segment of the odd list, and the one-vertex strip, which Coin takes as one segment
      // from the vertex to itself.
      {"awkward", dir.Write("awkward.t3g", AwkwardT3g), 2, 2, 2, false},
  };
}

TEST(VrmlParsers, CoinReadsEveryWorldWithFiveViewpointsAndAllItsGeometry) {
  TempDir dir;
  for (const World& world : Worlds(dir)) {
    std::string target = dir.File(world.name + ".wrl");
    Write(world, target);
    test::ProcessResult read = RunProcess({KIVO_COIN_VRML_READER, target});
    EXPECT_EQ(read.status, 0) << world.name << ": " << read.err;
    std::ostringstream expected;
    expected << "viewpoints 5 points " << world.points << " lines " << world.lines << " triangles "
             << world.triangles << "\n";
    EXPECT_EQ(read.out, expected.str()) << world.name;
  }
}

// tovrmlx3d applies the X3D rule that only child nodes stand at the top level, and so warns once
// for each of the sixteen material definitions and for "USE Mat15", which every world carries
// at its top level. Anything else on its standard error is a fault.
TEST(VrmlParsers, Tovrmlx3dParsesEveryWorldWithoutComplaint) {
  const std::string topLevelMaterial =
      "tovrmlx3d: Warning: VRML/X3D: Node \"Material\" is not allowed at the top level of the X3D "
      "file";
  TempDir dir;
  for (const World& world : Worlds(dir)) {
    std::string target = dir.File(world.name + ".wrl");
    Write(world, target);
    test::ProcessResult parse = RunProcess({KIVO_TOVRMLX3D, target});
    EXPECT_EQ(parse.status, 0) << world.name;
    std::istringstream lines(parse.err);
    std::string line, others;
    int materialWarnings = 0;
    while (std::getline(lines, line)) {
      if (line == topLevelMaterial) {
        ++materialWarnings;
      } else {
        others += line + "\n";
      }
    }
    EXPECT_EQ(others, "") << world.name;
    EXPECT_EQ(materialWarnings, 17) << world.name;
    EXPECT_NE(parse.out.find("Viewpoint"), std::string::npos) << world.name;
  }
}

}  // namespace
}  // namespace kivo
