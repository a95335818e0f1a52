// Saves and exports that fail part way: a full disk (a file size limit), a folder that may not
// be written, a source gone since loading, the process killed while it writes. Each leaves an
// existing target byte for byte as it was, no temporary file behind, and says why.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>

#include "export/vrml_document.h"
#include "scene/atomic_file.h"
#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "tests/support/limited_process.h"
#include "tests/support/model_fixtures.h"
#include "tests/support/recording_reporter.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

const std::string OldTarget = "the earlier file, which must survive\r\n 2 1 0 1 1 2 3\r\n";

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

using test::BigModel;

struct Fixture {
  Fixture() {
    fs::permissions(dir.Path(), fs::perms::all);  // an unprivileged child may work here
    source = dir.Write("model.t3g", BigModel());
    fs::create_directory(dir.File("out"));
    fs::permissions(dir.File("out"), fs::perms::all);
    target = dir.Write("out/target.t3g", OldTarget);
    fs::permissions(target, fs::perms::all);
  }
  // The folder may have been made read-only; let the temporary folder go with everything in it.
  ~Fixture() {
    std::error_code ignored;
    fs::permissions(dir.File("out"), fs::perms::owner_all, fs::perm_options::add, ignored);
  }
  test::TempDir dir;
  std::string source;
  std::string target;
};

// What a child process tells the parent: 0 the operation failed with the expected text, 1 it
// succeeded, 2 it failed with another text.
int ExpectFailureIn(const std::function<void()>& operation, const std::string& reason) {
  try {
    operation();
    return 1;
  } catch (const std::exception& e) {
    return std::string(e.what()).find(reason) != std::string::npos ? 0 : 2;
  }
}

struct FaultCase {
  const char* name;
  test::ChildLimits limits;
  std::function<void(Fixture&)> prepare;  // run in the parent before the child
  const char* reason;                     // the system's reason in the error text
};

std::vector<FaultCase> FaultCases() {
  test::ChildLimits fullDisk;
  fullDisk.fileSizeLimit = 4096;
  test::ChildLimits unprivileged;
  unprivileged.dropPrivileges = true;
  return {
      {"the disk fills up", fullDisk, [](Fixture&) {}, "File too large"},
      {"a folder that may not be written", unprivileged,
       // Read and search for everyone, writing for no one (root is dropped to "nobody").
       [](Fixture& f) {
         fs::permissions(f.dir.File("out"), fs::perms::owner_read | fs::perms::owner_exec |
                                                fs::perms::group_read | fs::perms::group_exec |
                                                fs::perms::others_read | fs::perms::others_exec);
       },
       "Permission denied"},
  };
}

TEST(SaveFaults, ASaveThatFailsLeavesTheTargetAsItWas) {
  for (const FaultCase& c : FaultCases()) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.prepare(f);
    const std::set<std::string> before = Names(f.dir.File("out"));
    test::ChildResult r = test::RunInChild(c.limits, [&] {
      Scene scene;
      test::RecordingReporter reporter;
      for (int i = 0; i < 10; ++i) AddObjectFromFile(scene, f.source, reporter);
      if (!reporter.messages.empty()) return 3;
      return ExpectFailureIn([&] { SaveScene(scene, f.target); }, c.reason);
    });
    EXPECT_EQ(r.status, 0) << "1: saved, 2: another error, 3: the load failed";
    EXPECT_EQ(test::ReadBytes(f.target), OldTarget);
    EXPECT_EQ(Names(f.dir.File("out")), before) << "no temporary file is left behind";
  }
}

TEST(SaveFaults, AnExportThatFailsLeavesTheTargetAsItWas) {
  for (const FaultCase& c : FaultCases()) {
    SCOPED_TRACE(c.name);
    Fixture f;
    c.prepare(f);
    const std::set<std::string> before = Names(f.dir.File("out"));
    test::ChildResult r = test::RunInChild(c.limits, [&] {
      return ExpectFailureIn([&] { ConvertT3GToVrml(f.source, f.target); }, c.reason);
    });
    EXPECT_EQ(r.status, 0) << "1: converted, 2: another error";
    EXPECT_EQ(test::ReadBytes(f.target), OldTarget);
    EXPECT_EQ(Names(f.dir.File("out")), before) << "no temporary file is left behind";
  }
}

// The tool's save and export show the error's text and exit 2; the target stays.
TEST(SaveFaults, T3gSaveAndVrmlReportEachFault) {
  for (const FaultCase& c : FaultCases()) {
    for (const char* command : {"save", "vrml"}) {
      SCOPED_TRACE(std::string(c.name) + ", t3g " + command);
      Fixture f;
      // Each command writes a file named for its format.
      const std::string target =
          std::string(command) == "vrml" ? f.dir.Write("out/target.wrl", OldTarget) : f.target;
      fs::permissions(target, fs::perms::all);
      c.prepare(f);
      const std::set<std::string> before = Names(f.dir.File("out"));
      // The export's own working files go to a folder of the test's, which must be empty after.
      test::ChildLimits limits = c.limits;
      limits.temporaryFolder = f.dir.File("tmp");
      fs::create_directory(limits.temporaryFolder);
      fs::permissions(limits.temporaryFolder, fs::perms::all);
      test::ChildResult r = test::RunProgram(
          {KIVO_T3G_TOOL, command, "-o", target, f.source, f.source, f.source}, limits);
      EXPECT_EQ(r.status, 2) << r.err;
      EXPECT_THAT(r.err, HasSubstr(c.reason));
      EXPECT_TRUE(Names(limits.temporaryFolder).empty());
      EXPECT_EQ(test::ReadBytes(target), OldTarget);
      EXPECT_EQ(Names(f.dir.File("out")), before);
    }
  }
}

TEST(SaveFaults, ASourceGoneSinceLoadingStopsTheSave) {
  Fixture f;
  Scene scene;
  test::RecordingReporter reporter;
  AddObjectFromFile(scene, f.source, reporter);
  fs::remove(f.source);
  const std::set<std::string> before = Names(f.dir.File("out"));
  try {
    SaveScene(scene, f.target);
    ADD_FAILURE() << "saved";
  } catch (const SaveError& e) {
    EXPECT_THAT(e.what(), HasSubstr(f.source + ": No such file or directory"));
  }
  EXPECT_EQ(test::ReadBytes(f.target), OldTarget);
  EXPECT_EQ(Names(f.dir.File("out")), before);
}

// Killed while it writes: the target is untouched. A working file killed in the moment it has a
// name is removed by the next save beside that target.
TEST(SaveFaults, ASaveKilledPartWayLeavesTheTargetAsItWas) {
  Fixture f;
  const std::set<std::string> before = Names(f.dir.File("out"));
  Scene scene;
  test::RecordingReporter reporter;
  for (int i = 0; i < MaxObjects; ++i) AddObjectFromFile(scene, f.source, reporter);

  pid_t pid = fork();
  if (pid == 0) {
    try {
      for (;;) SaveScene(scene, f.target);  // until killed
    } catch (...) {
    }
    _exit(1);
  }
  // Kill it once it has written a good part of a save: it is then in the middle of writing.
  // (Its working file has no name to watch; the bytes it wrote are counted by the system.)
  bool writing = false;
  for (int wait = 0; wait < 20000 && !writing; ++wait) {
    std::ifstream io("/proc/" + std::to_string(pid) + "/io");
    std::string key;
    long long value = 0;
    while (io >> key >> value) {
      if (key == "wchar:" && value > 100000) writing = true;
    }
    if (!writing) std::this_thread::sleep_for(std::chrono::microseconds(100));
  }
  kill(pid, SIGKILL);
  int status = 0;
  waitpid(pid, &status, 0);
  ASSERT_TRUE(writing) << "the save never started writing";
  ASSERT_TRUE(WIFSIGNALED(status));
  // Either the old file, or, when the kill came after a whole save had been put in place,
  // a complete saved scene; never a part of one.
  std::string after = test::ReadBytes(f.target);
  if (after != OldTarget) {
    EXPECT_EQ(after.substr(after.size() - 2), "\r\n");
    Scene reloaded;
    AddObjectFromFile(reloaded, f.target, reporter);
    EXPECT_TRUE(reporter.messages.empty());
    EXPECT_EQ(reloaded.Object(1).PrimitiveCount(), MaxObjects);
  }

  SaveScene(scene, f.target);
  EXPECT_EQ(Names(f.dir.File("out")), before)
      << "the next save removes the killed one's working file";
}

}  // namespace
}  // namespace kivo
