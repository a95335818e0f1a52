// The save and the VRML export write the bytes they always wrote: the example models, as loaded
// and turned so that their coordinates need rounding, give the same text as the long-double
// formatting did (its digests below were taken from it). A change of the examples needs new
// digests; a change of the writers must keep these.

#include <cstdint>
#include <iomanip>
#include <sstream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "export/vrml_document.h"
#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "scene/turns.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

const char* const EveryExample[] = {"cube.t3g",  "wireframe.t3g", "points.t3g",
                                    "chest.t3g", "colours.t3g",   "scene.t3g"};

std::string Digest(std::string_view bytes) {
  std::uint64_t hash = 0xcbf29ce484222325ULL;  // 64-bit FNV-1a
  for (char c : bytes) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 0x100000001b3ULL;
  }
  std::ostringstream text;
  text << std::hex << std::setw(16) << std::setfill('0') << hash;
  return text.str();
}

// The lines that name no file: the comment lines of a save and of a world carry the paths of the
// sources, which lie wherever the checkout is.
std::string LinesWithoutPaths(const std::string& bytes, std::string_view pathLineStart) {
  std::string kept;
  std::size_t start = 0;
  while (start < bytes.size()) {
    std::size_t end = bytes.find('\n', start);
    end = end == std::string::npos ? bytes.size() : end + 1;
    std::string_view line(bytes.data() + start, end - start);
    if (line.substr(0, pathLineStart.size()) != pathLineStart) kept.append(line);
    start = end;
  }
  return kept;
}

TEST(WrittenBytes, SaveAndExportOfTheExamplesAsEver) {
  struct Case {
    const char* name;
    double turns[3];  // about X, Y and Z, for every object
    const char* savedDigest;
    const char* worldDigest;
  };
  const Case cases[] = {
      {"as loaded", {0, 0, 0}, "6c44b83c2b29a7c5", "e2b95465b60ff762"},
      {"turned", {0.3, 1.1, -2.7}, "5cb241037ca0a527", "112bc7dff34bce64"},
      {"turned a little", {1e-3, -2e-4, 5e-5}, "55aaa7d1a7177d16", "2ffd906d534b1cef"},
  };
  for (const Case& c : cases) {
    Scene scene;
    test::RecordingReporter reporter;
    for (const char* name : EveryExample)
      AddObjectFromFile(scene, test::ExamplePath(name), reporter);
    ASSERT_TRUE(reporter.messages.empty());
    for (int n = 1; n <= scene.LoadedCount; ++n) {
      RotateObjectX(scene, n, c.turns[0]);
      RotateObjectY(scene, n, c.turns[1]);
      RotateObjectZ(scene, n, c.turns[2]);
    }
    test::TempDir dir;
    const std::string saved = dir.File("all.t3g");
    SaveScene(scene, saved, SaveTimestamp{"22.12.2026", "12:00:00"});
    std::unique_ptr<T3gScanner> source = T3gScanner::OpenFile(saved);
    std::string world;
    WriteVrmlDocument(*source, saved, "22.12.2026",
                      [&world](std::string_view bytes) { world.append(bytes); });
    EXPECT_EQ(Digest(LinesWithoutPaths(test::ReadBytes(saved), ".")), c.savedDigest) << c.name;
    EXPECT_EQ(Digest(LinesWithoutPaths(world, "###")), c.worldDigest) << c.name;
  }
}

}  // namespace
}  // namespace kivo
