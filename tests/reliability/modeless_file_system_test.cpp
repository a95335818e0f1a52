// Saves and exports onto a file system that keeps no modes or owners: a FAT image mounted
// through FUSE (fusefat), as a USB stick often is. Replacing a file there must work as on any
// other, and an export killed while its scratch file has a name (the file system has no unnamed
// files) leaves nothing for good. The same where the file system refuses one call of the
// replace as unsupported, the refusal made by strace on an ordinary file system. The tests are
// skipped where FUSE or strace cannot run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/limited_process.h"
#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

// A small FAT image mounted read-write for the test's life.
class FatMount {
 public:
  FatMount() {
    image_ = dir_.File("f.img");
    mountPoint_ = dir_.File("m");
    fs::create_directory(mountPoint_);
    if (test::RunProcess({"/usr/sbin/mkfs.vfat", "-C", image_, "4096"}).status != 0) return;
    mounted_ = test::RunProcess({"/usr/bin/fusefat", "-o", "rw+", image_, mountPoint_}).status == 0;
  }
  ~FatMount() {
    if (mounted_) test::RunProcess({"/usr/bin/fusermount3", "-u", "-z", mountPoint_});
  }
  FatMount(const FatMount&) = delete;
  FatMount& operator=(const FatMount&) = delete;

  bool Mounted() const { return mounted_; }
  std::string File(std::string_view name) const { return (fs::path(mountPoint_) / name).string(); }
  const std::string& Folder() const { return mountPoint_; }

 private:
  test::TempDir dir_;
  std::string image_;
  std::string mountPoint_;
  bool mounted_ = false;
};

std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ModelessFileSystem, ASecondSaveOrExportReplacesTheFirst) {
  FatMount fat;
  if (!fat.Mounted()) GTEST_SKIP() << "FUSE cannot mount a FAT image here";
  struct Case {
    const char* command;
    const char* target;
  };
  const Case cases[] = {{"save", "a.t3g"}, {"vrml", "a.wrl"}};
  const std::string cube = test::ExamplePath("cube.t3g");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    const std::string target = fat.File(c.target);
    test::ProcessResult first = test::RunT3g({c.command, "-o", target, cube});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string written = test::ReadBytes(target);
    ASSERT_FALSE(written.empty());
    // The second run replaces a file whose mode and owner this file system cannot carry over.
    test::ProcessResult second = test::RunT3g({c.command, "-o", target, cube});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(test::ReadBytes(target).size(), written.size());
  }
  // Nothing but the two targets is left behind.
  EXPECT_EQ(Names(fat.Folder()), (std::vector<std::string>{"a.t3g", "a.wrl"}));
}

TEST(ModelessFileSystem, AScratchFileLeftByAKilledExportIsRemovedByTheNext) {
  FatMount fat;
  if (!fat.Mounted()) GTEST_SKIP() << "FUSE cannot mount a FAT image here";
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "no strace to kill the export";
  test::TempDir out;
  const std::string target = out.File("cube.wrl");
  const std::string cube = test::ExamplePath("cube.t3g");
  // The first removal of a file is that of the scratch file just made under a name: the export
  // is killed on entering it, so the named file stays, as a kill at any moment before can leave.
  test::ChildLimits inFat;
  inFat.temporaryFolder = fat.Folder();
  // Under a sanitizer build LeakSanitizer cannot work in a traced t3g: it runs without it.
  test::ProcessResult killed = test::RunProgram(
      {"/usr/bin/strace", "-E", "ASAN_OPTIONS=detect_leaks=0", "-f", "-qq", "-o", "/dev/null", "-e",
       "trace=unlink,unlinkat", "-e", "inject=unlink,unlinkat:signal=SIGKILL:when=1", KIVO_T3G_TOOL,
       "vrml", "-o", target, cube},
      inFat);
  ASSERT_NE(killed.status, 0) << killed.err;
  ASSERT_EQ(Names(fat.Folder()).size(), 1u) << "the kill left no scratch file to clean";

  test::ProcessResult complete =
      test::RunProgram({KIVO_T3G_TOOL, "vrml", "-o", target, cube}, inFat);
  EXPECT_EQ(complete.status, 0) << complete.err;
  EXPECT_EQ(Names(fat.Folder()), std::vector<std::string>{});
  EXPECT_FALSE(test::ReadBytes(target).empty());
}

TEST(ModelessFileSystem, ASaveGoesOnWhereACallOfTheReplaceIsNotSupported) {
  if (!fs::exists("/usr/bin/strace")) GTEST_SKIP() << "no strace to refuse the calls";
  struct Case {
    const char* calls;
    const char* error;
  };
  const Case cases[] = {
      {"fchmod", "ENOSYS"},     {"fchmod", "EOPNOTSUPP"}, {"fchmod", "EPERM"}, {"fchown", "ENOSYS"},
      {"fchown", "EOPNOTSUPP"}, {"flock", "ENOSYS"},      {"flock", "ENOLCK"}, {"linkat", "EPERM"},
      {"linkat", "EOPNOTSUPP"}, {"linkat", "ENOSYS"},
  };
  const std::string cube = test::ExamplePath("cube.t3g");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.calls) + " " + c.error);
    test::TempDir dir;
    const std::string target = dir.File("a.t3g");
    test::ProcessResult first = test::RunT3g({"save", "-o", target, cube});
    ASSERT_EQ(first.status, 0) << first.err;
    const std::string written = test::ReadBytes(target);
    const fs::perms mode = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read;
    fs::permissions(target, mode);
    test::ProcessResult second =
        test::RunProcess({"/usr/bin/strace", "-E", "ASAN_OPTIONS=detect_leaks=0", "-f", "-qq", "-o",
                          "/dev/null", "-e", std::string("inject=") + c.calls + ":error=" + c.error,
                          KIVO_T3G_TOOL, "save", "-o", target, cube});
    EXPECT_EQ(second.status, 0) << second.err;
    EXPECT_EQ(second.err, "");
    EXPECT_EQ(test::ReadBytes(target).size(), written.size());
    EXPECT_EQ(Names(dir.Path().string()), std::vector<std::string>{"a.t3g"});
    // What could be kept is kept: the mode, wherever fchmod itself works.
    if (std::string_view(c.calls) != "fchmod") {
      EXPECT_EQ(fs::status(target).permissions(), mode);
    }
  }
}

}  // namespace
}  // namespace kivo
