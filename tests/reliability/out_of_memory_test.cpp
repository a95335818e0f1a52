// Memory running out: the loader reports it as a load error with the file and the scan line,
// keeps what it read, and the tool ends every command with a word and its usual exit status
// instead of an abort. The limits are set on a child process (RLIMIT_AS), measured from the
// least in which the tool starts, so that the libraries it maps do not matter.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "scene/load_object.h"
#include "tests/support/limited_process.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"
#include "tests/support/under_sanitizer.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;

constexpr std::int64_t MiB = 1 << 20;
constexpr int Primitives = 200000;

// About 7 MB of triangles: their lists need more memory than the smaller limits leave.
std::string WriteLargeModel(const test::TempDir& dir) {
  std::string file = dir.File("large.t3g");
  std::ofstream out(file, std::ios::binary);
  for (int i = 0; i < Primitives; ++i) out << " 2 4 1 3 " << i << " 0 0 10 0 0 0 10 0 \r\n";
  return file;
}

// Bytes of address space the process uses now.
std::int64_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::int64_t pages = 0;
  statm >> pages;
  return pages * sysconf(_SC_PAGESIZE);
}

class OutOfMemoryTest : public ::testing::Test {
 protected:
  void SetUp() override {
#if defined(KIVO_TEST_UNDER_ASAN)
    GTEST_SKIP() << "AddressSanitizer maps terabytes up front: no address space bound holds";
#endif
    model = WriteLargeModel(dir);
  }
  test::TempDir dir;
  std::string model;
};

TEST_F(OutOfMemoryTest, ALoadThatRunsOutIsALoadErrorAtItsScanLine) {
  // In a child with a few MiB more than it has mapped: the load stops, tells where, keeps the
  // records before, and a small model loads after it.
  const std::string small = dir.Write("small.t3g", " 2 1 0 1 1 2 3\r\n");
  for (std::int64_t spare : {2 * MiB, 4 * MiB, 8 * MiB}) {
    SCOPED_TRACE(spare);
    test::ChildResult r = test::RunInChild({}, [&] {
      Scene scene;
      test::RecordingReporter reporter;
      rlimit limit{static_cast<rlim_t>(MappedBytes() + spare),
                   static_cast<rlim_t>(MappedBytes() + spare)};
      if (setrlimit(RLIMIT_AS, &limit) != 0) return 10;
      AddObjectFromFile(scene, model, reporter);
      if (reporter.messages.size() != 1) return 11;
      const LoadMessage& m = reporter.messages[0];
      if (m.Text != LoadErrorMessage || m.FileName != model || m.Reason != "out of memory")
        return 12;
      if (scene.LoadedCount != 1) return 13;
      // Whatever was appended before the failing record stays, each from its own scan line.
      const std::vector<Primitive>& kept = scene.Object(1).Primitives;
      if (kept.size() >= std::size_t(Primitives)) return 14;
      if (m.ScanLine > 0 && kept.size() + 1 != std::size_t(m.ScanLine)) return 15;
      for (std::size_t i = 0; i < kept.size(); ++i)
        if (kept[i].Vertices.at(0).X != float(i)) return 16;
      ClearScene(scene);
      AddObjectFromFile(scene, small, reporter);  // the memory is back
      if (reporter.messages.size() != 1 || scene.Object(1).Primitives.size() != 1) return 17;
      return 0;
    });
    EXPECT_EQ(r.signal, 0);
    EXPECT_EQ(r.status, 0);
  }
}

// The least address space, in MiB, in which the tool starts at all (its libraries mapped).
std::int64_t StartingLimit() {
  for (std::int64_t limit = 2; limit <= 256; limit += 2) {
    test::ChildLimits limits;
    limits.addressSpaceLimit = limit * MiB;
    if (test::RunProgram({KIVO_T3G_TOOL, "--version"}, limits).status == 0) return limit;
  }
  return -1;
}

TEST_F(OutOfMemoryTest, EveryCommandEndsWithAWordAndItsExitStatus) {
  const std::int64_t least = StartingLimit();
  ASSERT_GT(least, 0);
  for (const char* command : {"info", "save", "vrml"}) {
    SCOPED_TRACE(command);
    int outOfMemory = 0;
    // From just enough to start to 64 MiB more: the load, the save and the export run out in
    // turn, then nothing does.
    for (std::int64_t more : {0, 2, 4, 6, 8, 12, 16, 24, 32, 64}) {
      const std::int64_t limit = least + more;
      SCOPED_TRACE(std::to_string(limit) + " MiB");
      const std::string target = dir.Write(
          std::string("target") + (command == std::string("vrml") ? ".wrl" : ".t3g"), "old\r\n");
      std::vector<std::string> argv = {KIVO_T3G_TOOL, command};
      if (std::string(command) != "info") argv.insert(argv.end(), {"-o", target});
      argv.push_back(model);
      test::ChildLimits limits;
      limits.addressSpaceLimit = limit * MiB;
      test::ChildResult r = test::RunProgram(argv, limits);
      EXPECT_EQ(r.signal, 0) << r.err;
      EXPECT_TRUE(r.status == 0 || r.status == 1 || r.status == 2) << r.status << r.err;
      if (r.status == 0) {
        EXPECT_EQ(r.err, "");
        continue;
      }
      EXPECT_THAT(r.err, HasSubstr("out of memory"));
      ++outOfMemory;
      // A load that ran out says so with its file, as any load error (exit 1).
      if (r.err.find("load error") != std::string::npos) {
        EXPECT_THAT(r.err, ::testing::ContainsRegex("t3g: " + model + "(:[0-9]+)?: load error: "));
      }
      // A command that could not finish leaves the old target (exit 2).
      if (r.status == 2) {
        EXPECT_EQ(test::ReadBytes(target), "old\r\n");
      }
    }
    EXPECT_GT(outOfMemory, 0) << "no limit was tight enough to run out";
  }
}

}  // namespace
}  // namespace kivo
