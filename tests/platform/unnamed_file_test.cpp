// Files without a name: nothing of them is seen in their folder, and only those that may be
// named can be given a name.

#include "platform/unnamed_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

bool IsEmpty(const std::string& folder) { return fs::is_empty(folder); }

TEST(UnnamedFile, OnlyAFileThatMayBeNamedCanBeLinked) {
  test::TempDir dir;
  struct Case {
    Naming naming;
    bool linked;
  } cases[] = {{Naming::MayBeNamed, true}, {Naming::NeverNamed, false}};
  for (const Case& c : cases) {
    int fd = OpenUnnamedFile(AT_FDCWD, dir.Path().string(), 0600, c.naming);
    ASSERT_GE(fd, 0) << std::strerror(errno);
    EXPECT_TRUE(IsEmpty(dir.Path().string()));
    // linkat follows this /proc link to the open file itself, because AT_SYMLINK_FOLLOW is set;
    // without the flag it would try to link the symbolic link in /proc instead.
    const std::string byProc = "/proc/self/fd/" + std::to_string(fd);
    const std::string name = dir.File(c.linked ? "may" : "never");
    bool linked =
        ::linkat(AT_FDCWD, byProc.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    EXPECT_EQ(linked, c.linked);
    ::close(fd);
    // Both cases share one folder, so a name given in the first must go before the second checks
    // that the folder is empty.
    if (linked) fs::remove(name);
  }
}

TEST(UnnamedFile, TheErrorsOfAFileSystemWithoutThem) {
  // The last three errors concern permission, path and space, which a file with a name can meet as
  // well, so they must not count as lacking support.
  struct Case {
    int error;
    bool lacks;
  } cases[] = {{EOPNOTSUPP, true}, {EISDIR, true},  {EINVAL, true},
               {EACCES, false},    {ENOENT, false}, {ENOSPC, false}};
  for (const Case& c : cases)
    EXPECT_EQ(FileSystemLacksUnnamedFiles(c.error), c.lacks) << std::strerror(c.error);
}

TEST(ScratchFile, IsWrittenAndReadByItsPathAndLeavesNothingInItsFolder) {
  test::TempDir dir;
  // Declared outside the block so that the path can still be tested after the ScratchFile is
  // destroyed.
  std::string path;
  {
    ScratchFile file(dir.Path().string(), "kivo-test");
    ASSERT_EQ(file.Error(), 0);
    path = file.Path();
    EXPECT_TRUE(path.starts_with("/proc/self/fd/"));
    // The unnamed stream closes at the end of this statement, which flushes the bytes before the
    // next line opens the path again and reads from the start.
    std::ofstream(path, std::ios::binary) << "bytes\r\n";
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "bytes\r\n");
    EXPECT_TRUE(IsEmpty(dir.Path().string()));
  }
  EXPECT_FALSE(fs::exists(path));  // its descriptor is closed with it
}

TEST(ScratchFile, AFolderThatIsNotThereGivesTheSystemsReason) {
  test::TempDir dir;
  // A failed open does not throw here: the errno value is kept in Error() and the path stays
  // empty.
  ScratchFile file(dir.File("missing"), "kivo-test");
  EXPECT_EQ(file.Error(), ENOENT);
  EXPECT_EQ(file.Path(), "");
}

}  // namespace
}  // namespace kivo
