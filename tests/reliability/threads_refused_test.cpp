// Every t3g command run where the system starts no thread (RLIMIT_NPROC in a child of a user of
// its own) gives what it gives with threads: the same output, files, messages and exit status.
// Before, a refused start in the glTF export ended the program in std::terminate.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "tests/support/limited_process.h"
#include "tests/support/same_bytes.h"
#include "tests/support/save_time.h"
#include "tests/support/temp_dir.h"
#include "tests/support/under_sanitizer.h"

namespace kivo {
namespace {

test::ChildLimits NoThreads() {
  test::ChildLimits limits;
  limits.dropPrivileges = true;
  limits.userId = test::LoneUserId();
  limits.processLimit = 1;
  return limits;
}

test::ChildLimits WithThreads() {
  test::ChildLimits limits;
  limits.dropPrivileges = true;
  limits.userId = test::LoneUserId();
  return limits;
}

// An object of points, segments and polygons in every colour, with two motion groups: its
// glTF has parts of every kind and colour and morph targets, its save has enough vertices to
// be formatted ahead.
std::string Model(int seed) {
  std::string text = " 1 0 0 0 0 0 0 0\r\n";
  for (int colour = 0; colour <= 15; ++colour) {
    for (int k = 0; k < 6; ++k) {
      const std::string x = std::to_string(seed * 10 + k), y = std::to_string(colour);
      text += " 2 4 " + y + " 4 " + x + " " + y + " 0 " + x + " " + y + " 5 " + x + ".5 " + y +
              " 5 " + x + ".5 " + y + ".25 0\r\n";
      text += " 2 2 " + y + " 2 " + x + " 0 0 " + x + " 1 1\r\n";
    }
    text += " 2 1 " + std::to_string(colour) + " 1 0 0 " + std::to_string(seed) + "\r\n";
  }
  text += " 3 1 1 0 0 3 1 2 3\r\n 3 2 0 2 0 2 7 9\r\n";
  return text;
}

class ThreadsRefused : public ::testing::Test {
 protected:
  void SetUp() override {
    test::NoLeakCheckInChildren();
    std::filesystem::permissions(dir_.Path(), std::filesystem::perms::all);
    for (int i = 0; i < 24; ++i)
      files_.push_back(dir_.Write("m" + std::to_string(i) + ".t3g", Model(i)));
    std::filesystem::permissions(dir_.Path(), std::filesystem::perms::all);
  }
  test::TempDir dir_;
  std::vector<std::string> files_;
};

TEST_F(ThreadsRefused, TheChildCanStartNoThread) {
  const test::ChildResult r = test::RunInChild(NoThreads(), [] {
    try {
      std::thread([] {}).join();
    } catch (const std::system_error&) {
      return 0;
    }
    return 1;
  });
  EXPECT_EQ(r.status, 0) << "a thread started under the limit";
}

// What a command leaves: its status, its output and messages, and the file it writes (without
// the time of the save, which two runs may not share).
struct Outcome {
  int status;
  std::string out, err, file;
};

Outcome RunCommand(const std::vector<std::string>& args, const std::string& written,
                   const test::ChildLimits& limits) {
  std::filesystem::remove(written);
  std::vector<std::string> argv = {KIVO_T3G_TOOL};
  argv.insert(argv.end(), args.begin(), args.end());
  const test::ChildResult r = test::RunProgram(argv, limits);
  const std::string file =
      written.empty() ? "" : test::WithoutSaveTimeLine(test::ReadBytes(written));
  return {r.status, r.out, r.err, file};
}

TEST_F(ThreadsRefused, EveryCommandGivesWhatItGivesWithThreads) {
  const std::string missing = dir_.File("missing.t3g");
  const std::string damaged = dir_.Write("damaged.t3g", " 2 4 3 3 0 0 0 1 0 0 0 1,5 0\r\n");
  std::filesystem::permissions(dir_.Path(), std::filesystem::perms::all);
  struct Case {
    const char* name;
    std::vector<std::string> args;  // the files follow
    std::string written;
    std::vector<std::string> extra;  // files after the models
  };
  const std::string out = dir_.File("out");
  const Case cases[] = {
      {"info", {"info"}, "", {}},
      {"info of a missing and a damaged file", {"info"}, "", {missing, damaged}},
      {"save", {"save", "-o", out + ".t3g"}, out + ".t3g", {}},
      {"save of a damaged file", {"save", "-o", out + ".t3g"}, out + ".t3g", {damaged}},
      {"vrml", {"vrml", "-o", out + ".wrl"}, out + ".wrl", {}},
      {"gltf, binary", {"gltf", "-o", out + ".glb"}, out + ".glb", {}},
      {"gltf, text, lit", {"gltf", "--lights", "-o", out + ".gltf"}, out + ".gltf", {}},
      {"gltf of a missing file", {"gltf", "-o", out + ".glb"}, out + ".glb", {missing}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = c.args;
    args.insert(args.end(), files_.begin(), files_.end());
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const Outcome threaded = RunCommand(args, c.written, WithThreads());
    const Outcome alone = RunCommand(args, c.written, NoThreads());
    EXPECT_NE(threaded.status, 126) << "the child's limits could not be set";
    EXPECT_EQ(alone.status, threaded.status) << alone.err;
    EXPECT_TRUE(test::SameBytes(alone.out, threaded.out)) << "standard output";
    EXPECT_TRUE(test::SameBytes(alone.err, threaded.err)) << "standard error";
    EXPECT_TRUE(test::SameBytes(alone.file, threaded.file)) << "the file written";
    if (!c.written.empty() && threaded.status == 0) {
      EXPECT_FALSE(threaded.file.empty());
    }
  }
}

}  // namespace
}  // namespace kivo
