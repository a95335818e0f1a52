// A load of many files under tight limits of the process (few open files, a small address
// space) gives what the same load gives one file after another: the same output, messages and
// exit status. And every command there ends with its word and exit status, never an abort.
// Before, workers that met "Too many open files" or ran out of memory reported it for their
// files, where one after another every file was read.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "scene/load_files.h"
#include "tests/support/limited_process.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/refused_threads.h"
#include "tests/support/temp_dir.h"
#include "tests/support/under_sanitizer.h"

namespace kivo {
namespace {

constexpr std::int64_t MiB = 1 << 20;

test::ChildLimits Limits(bool threads, std::int64_t descriptors, std::int64_t addressSpace) {
  test::ChildLimits limits;
  limits.dropPrivileges = true;
  limits.userId = test::LoneUserId();
  if (!threads) limits.processLimit = 1;
  limits.descriptorLimit = descriptors;
  limits.addressSpaceLimit = addressSpace;
  return limits;
}

// A small object of each kind, different in every file, so that a file read twice or out of
// place shows in the output.
std::string Model(int seed) {
  const std::string x = std::to_string(seed);
  return " 2 4 3 4 0 0 " + x + " 1 0 0 1 1 0 0 1 0\r\n 2 2 1 2 0 0 0 " + x + " 1 1\r\n 2 1 " +
         std::to_string(seed % 16) + " 1 " + x + " 0 0\r\n 3 1 1 0 0 1 1\r\n";
}

class ParallelLoadLimits : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NoLeakCheckInChildren();
    std::filesystem::permissions(dir_.Path(), std::filesystem::perms::all);
    for (int i = 0; i < Files; ++i)
      files_.push_back(dir_.Write("m" + std::to_string(i) + ".t3g", Model(i)));
    // Faults of the files themselves keep their messages among the rest.
    files_.insert(files_.begin() + 7, dir_.File("missing.t3g"));
    files_.insert(files_.begin() + 30,
                  dir_.Write("damaged.t3g", " 2 4 3 3 0 0 0 1 0 0 0 1,5 0\r\n"));
    for (const auto& entry : std::filesystem::directory_iterator(dir_.Path()))
      std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
  }

  test::ChildResult Info(const test::ChildLimits& limits) const {
    std::vector<std::string> argv = {KIVO_T3G_TOOL, "info"};
    argv.insert(argv.end(), files_.begin(), files_.end());
    return test::RunProgram(argv, limits);
  }

  static constexpr int Files = 98;  // with the two faulty ones, the 100 a scene holds
  test::TempDir dir_;
  std::vector<std::string> files_;
};

void ExpectSame(const test::ChildResult& parallel, const test::ChildResult& serial) {
  EXPECT_EQ(parallel.signal, 0);
  EXPECT_EQ(parallel.status, serial.status) << parallel.err;
  EXPECT_EQ(parallel.out, serial.out);
  EXPECT_EQ(parallel.err, serial.err);
}

TEST_F(ParallelLoadLimits, FewOpenFilesGiveWhatOneAfterAnotherGives) {
#if defined(KIVO_TEST_UNDER_ASAN)
  GTEST_SKIP() << "the sanitizers' own checks take descriptors (a pipe for each memory probe of "
                  "UBSan's type checks): no descriptor bound holds";
#endif
  for (const std::int64_t descriptors : {8, 12, 16}) {
    SCOPED_TRACE(std::to_string(descriptors) + " open files");
    const test::ChildResult serial = Info(Limits(false, descriptors, -1));
    ASSERT_NE(serial.status, 126) << "the child's limits could not be set";
    // One after another, every file there is was read: only the missing one is not found.
    EXPECT_EQ(serial.err.find("Too many open files"), std::string::npos) << serial.err;
    for (int run = 0; run < 5; ++run) ExpectSame(Info(Limits(true, descriptors, -1)), serial);
  }
}

TEST_F(ParallelLoadLimits, AFileReadAheadWithoutADescriptorIsReadAgainWhenAdded) {
#if defined(KIVO_TEST_UNDER_ASAN)
  GTEST_SKIP() << "the sanitizers' own checks take descriptors (a pipe for each memory probe of "
                  "UBSan's type checks): no descriptor bound holds";
#endif
  // The start-up file read while no descriptor was free (the window being made took the last)
  // is read again when it is added, once one is: as adding it then reads it.
  const std::string file = files_[0];
  const test::ChildResult r = test::RunInChild({}, [&] {
    const int lowestFree = dup(0);  // every descriptor below it is open
    if (lowestFree < 0) return 10;
    close(lowestFree);
    rlimit old{};
    if (getrlimit(RLIMIT_NOFILE, &old) != 0) return 11;
    rlimit none{static_cast<rlim_t>(lowestFree), old.rlim_max};
    if (setrlimit(RLIMIT_NOFILE, &none) != 0) return 12;
    // No thread: the file is read in the constructor, under the bound.
    BackgroundLoad load(file, test::RefuseThreadsAfter(0));
    if (setrlimit(RLIMIT_NOFILE, &old) != 0) return 13;
    Scene scene;
    test::RecordingReporter reporter;
    if (load.AddTo(scene, reporter) != 1) return 14;
    if (!reporter.notOpened.empty() || !reporter.messages.empty()) return 15;
    if (scene.Object(1).Primitives.size() != 3 || scene.Object(1).MotionGroups.size() != 1)
      return 16;
    return 0;
  });
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.status, 0);
}

TEST_F(ParallelLoadLimits, ASmallAddressSpaceGivesWhatOneAfterAnotherGives) {
#if defined(KIVO_TEST_UNDER_ASAN)
  GTEST_SKIP() << "AddressSanitizer maps terabytes up front: no address space bound holds";
#endif
  // Bounds in which one file after another is read whole, but where each thread's stack and
  // heap arena take much of what is there.
  for (const std::int64_t limit : {100, 150, 250, 400}) {
    SCOPED_TRACE(std::to_string(limit) + " MiB");
    const test::ChildResult serial = Info(Limits(false, -1, limit * MiB));
    ASSERT_NE(serial.status, 126) << "the child's limits could not be set";
    EXPECT_EQ(serial.err.find("out of memory"), std::string::npos) << serial.err;
    for (int run = 0; run < 5; ++run) ExpectSame(Info(Limits(true, -1, limit * MiB)), serial);
  }
}

TEST_F(ParallelLoadLimits, EveryCommandEndsWithItsWordUnderAnyBound) {
#if defined(KIVO_TEST_UNDER_ASAN)
  GTEST_SKIP() << "AddressSanitizer maps terabytes up front: no address space bound holds";
#endif
  const std::string out = dir_.File("out");
  struct Command {
    const char* name;
    std::vector<std::string> args;  // the files follow
  };
  const Command commands[] = {
      {"info", {"info"}},
      {"save", {"save", "-o", out + ".t3g"}},
      {"vrml", {"vrml", "-o", out + ".wrl"}},
      {"gltf", {"gltf", "-o", out + ".glb"}},
  };
  for (const Command& command : commands) {
    std::vector<std::string> argv = {KIVO_T3G_TOOL};
    argv.insert(argv.end(), command.args.begin(), command.args.end());
    argv.insert(argv.end(), files_.begin(), files_.end());
    for (const std::int64_t limit : {60, 90, 120, 200, 300}) {
      for (int run = 0; run < 5; ++run) {
        SCOPED_TRACE(std::string(command.name) + " in " + std::to_string(limit) + " MiB, run " +
                     std::to_string(run));
        test::ChildLimits limits;
        limits.addressSpaceLimit = limit * MiB;
        const test::ChildResult r = test::RunProgram(argv, limits);
        EXPECT_EQ(r.signal, 0) << r.err;
        // The missing and the damaged file make it 1 at least; 2 where the command could not
        // finish, with its word.
        EXPECT_TRUE(r.status == 1 || r.status == 2) << r.status << r.err;
        EXPECT_NE(r.err, "");
      }
    }
  }
}

TEST_F(ParallelLoadLimits, TheGltfExportEndsWithItsWordWithoutThreads) {
  // No thread can start, or one memory-bound thread after another fails: the export is done on
  // the calling thread or ends with its word.
  std::vector<std::string> argv = {KIVO_T3G_TOOL, "gltf", "-o", dir_.File("out.glb")};
  argv.insert(argv.end(), files_.begin(), files_.end());
  std::vector<test::ChildLimits> bounds = {Limits(false, -1, -1)};
#if !defined(KIVO_TEST_UNDER_ASAN)
  // AddressSanitizer maps terabytes up front: no address space bound holds there.
  bounds.push_back(Limits(true, -1, 120 * MiB));
#endif
  for (const test::ChildLimits& limits : bounds) {
    for (int run = 0; run < 10; ++run) {
      SCOPED_TRACE("threads " + std::to_string(limits.processLimit) + ", address space " +
                   std::to_string(limits.addressSpaceLimit) + ", run " + std::to_string(run));
      const test::ChildResult r = test::RunProgram(argv, limits);
      EXPECT_EQ(r.signal, 0) << r.err;
      EXPECT_TRUE(r.status == 1 || r.status == 2) << r.status << r.err;
      EXPECT_NE(r.err.find("missing.t3g"), std::string::npos) << r.err;
    }
  }
}

}  // namespace
}  // namespace kivo
