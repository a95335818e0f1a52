// Saves and exports onto a file system that keeps no modes or owners: a FAT image mounted
// through FUSE (fusefat), as a USB stick often is. Replacing a file there must work as on any
// other; the test is skipped where FUSE cannot run.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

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
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fat.Folder()))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.t3g", "a.wrl"}));
}

}  // namespace
}  // namespace kivo
