#include "scene/atomic_file.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <set>

#include "tests/support/as_other_user.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

std::set<std::string> Names(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir))
    names.insert(entry.path().filename().string());
  return names;
}

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mode & 07777;
}

TEST(AtomicFileWriter, WritesANewFileOnlyOnCommit) {
  test::TempDir dir;
  std::string target = dir.File("out.t3g");
  {
    AtomicFileWriter writer(target);
    writer.Write("first ");
    writer.Write(std::string_view("second\0\r\n", 9));
    EXPECT_FALSE(fs::exists(target)) << "nothing is seen before the commit";
    EXPECT_EQ(fs::path(writer.TemporaryPath()).parent_path(), dir.Path());
    writer.Commit();
  }
  EXPECT_EQ(test::ReadBytes(target), std::string("first second\0\r\n", 15));
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"out.t3g"}));
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(target), 0666 & ~mask);
}

TEST(AtomicFileWriter, ReplacesAnExistingFileKeepingItsMode) {
  test::TempDir dir;
  std::string target = dir.Write("out.t3g", "old contents that are longer\r\n");
  ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
  AtomicFileWriter writer(target);
  writer.Write("new\r\n");
  EXPECT_EQ(test::ReadBytes(target), "old contents that are longer\r\n");
  writer.Commit();
  EXPECT_EQ(test::ReadBytes(target), "new\r\n");
  EXPECT_EQ(ModeOf(target), 0640u);
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"out.t3g"}));
}

TEST(AtomicFileWriter, WithoutCommitTheTargetStaysAndTheTemporaryGoes) {
  test::TempDir dir;
  std::string target = dir.Write("out.t3g", "keep me\r\n");
  std::string temporary;
  {
    AtomicFileWriter writer(target);
    temporary = writer.TemporaryPath();
    writer.Write("half a file");
    EXPECT_TRUE(fs::exists(temporary));
  }
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_EQ(test::ReadBytes(target), "keep me\r\n");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"out.t3g"}));
}

TEST(AtomicFileWriter, TwoWritersForOneTargetUseTheirOwnTemporaryFiles) {
  test::TempDir dir;
  std::string target = dir.File("out.t3g");
  AtomicFileWriter first(target), second(target);
  EXPECT_NE(first.TemporaryPath(), second.TemporaryPath());
  first.Write("first");
  second.Write("second");
  first.Commit();
  second.Commit();
  EXPECT_EQ(test::ReadBytes(target), "second");
}

TEST(AtomicFileWriter, RefusesTargetsThatCannotBeWritten) {
  test::TempDir dir;
  fs::create_directory(dir.File("folder"));
  struct Case {
    std::string target;
    std::string reason;
  } cases[] = {
      {dir.File("folder"), "Is a directory"},
      {dir.File("missing/out.t3g"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target);
    try {
      AtomicFileWriter writer(c.target);
      ADD_FAILURE() << "accepted";
    } catch (const FileWriteError& e) {
      EXPECT_THAT(e.what(), HasSubstr(c.target + ": " + c.reason));
    }
  }
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"folder"}));
}

// A read-only file in a folder anyone may write: renaming over it would work, but writing it
// in place would not, so the save is refused and the file stays.
TEST(AtomicFileWriter, RefusesAReadOnlyFileWithTheSystemReason) {
  test::TempDir dir;
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0777), 0);
  std::string target = dir.Write("locked.t3g", "locked\r\n");
  ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
  std::string other = dir.File("fresh.t3g");
  int status = test::RunAsUnprivileged([&] {
    try {
      AtomicFileWriter writer(target);
      return 1;
    } catch (const FileWriteError& e) {
      if (std::string(e.what()) != target + ": Permission denied") return 2;
    }
    // The same user may still write a new file there.
    AtomicFileWriter writer(other);
    writer.Write("ok");
    writer.Commit();
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(test::ReadBytes(target), "locked\r\n");
  EXPECT_EQ(test::ReadBytes(other), "ok");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"locked.t3g", "fresh.t3g"}));
}

TEST(AtomicFileWriter, ALinkedTargetReplacesTheFileItPointsTo) {
  test::TempDir dir;
  fs::create_directory(dir.File("real"));
  std::string real = dir.Write("real/model.t3g", "old");
  std::string link = dir.File("link.t3g");
  fs::create_symlink(real, link);
  AtomicFileWriter writer(link);
  writer.Write("new");
  writer.Commit();
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(test::ReadBytes(real), "new");
  EXPECT_EQ(Names(dir.File("real")), (std::set<std::string>{"model.t3g"}));
}

}  // namespace
}  // namespace kivo
