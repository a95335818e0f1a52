// Tests of the file writer: a target replaced only on commit, with its mode, and no file left over.
#include "scene/atomic_file.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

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

constexpr uid_t Nobody = 65534;  // uid and gid of the user "nobody"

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
    // The working file has no name in the target's folder: nothing is seen before the commit,
    // and nothing could be left behind if the process were killed now.
    EXPECT_TRUE(Names(dir.Path()).empty());
    writer.Commit();
  }
  EXPECT_EQ(test::ReadBytes(target), std::string("first second\0\r\n", 15));
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"out.t3g"}));
  mode_t mask = ::umask(0);
  ::umask(mask);
  EXPECT_EQ(ModeOf(target), 0666 & ~mask);
}

TEST(AtomicFileWriter, ReplacesAnExistingFileKeepingItsMode) {
  // Without the wait for the disk the file is replaced the same way.
  for (Durability durability : {Durability::Synced, Durability::Unsynced}) {
    test::TempDir dir;
    std::string target = dir.Write("out.t3g", "old contents that are longer\r\n");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    AtomicFileWriter writer(target, durability);
    writer.Write("new\r\n");
    EXPECT_EQ(test::ReadBytes(target), "old contents that are longer\r\n");
    writer.Commit();
    EXPECT_EQ(test::ReadBytes(target), "new\r\n");
    EXPECT_EQ(ModeOf(target), 0640u);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"out.t3g"}));
  }
}

TEST(AtomicFileWriter, WithoutCommitTheTargetStaysAndTheTemporaryGoes) {
  test::TempDir dir;
  std::string target = dir.Write("out.t3g", "keep me\r\n");
  {
    AtomicFileWriter writer(target);
    writer.Write("half a file");
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"out.t3g"}));
  }
  EXPECT_EQ(test::ReadBytes(target), "keep me\r\n");
  EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"out.t3g"}));
}

TEST(AtomicFileWriter, TwoWritersForOneTargetUseTheirOwnTemporaryFiles) {
  test::TempDir dir;
  std::string target = dir.File("out.t3g");
  AtomicFileWriter first(target), second(target);
  first.Write("first");
  second.Write("second");
  EXPECT_TRUE(Names(dir.Path()).empty());
  first.Commit();
  EXPECT_EQ(test::ReadBytes(target), "first");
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

// A dangling link gets its destination written, as writing through the link would; the link
// stays. A relative link is read from its own folder.
TEST(AtomicFileWriter, ALinkWritesTheFileItLeadsToEvenANewOne) {
  struct Case {
    const char* name;
    std::vector<std::pair<std::string, std::string>> links;  // link, text ("@" is the folder)
    std::string written;  // the file that gets the bytes, or "" when refused
    std::string reason;   // the refusal's reason
  } cases[] = {
      {"a link to a new file", {{"link.t3g", "real/new.t3g"}}, "real/new.t3g", ""},
      {"an absolute link to a new file", {{"link.t3g", "@/real/new.t3g"}}, "real/new.t3g", ""},
      {"a chain read from each link's folder",
       {{"link.t3g", "real/next.t3g"}, {"real/next.t3g", "new.t3g"}},
       "real/new.t3g",
       ""},
      {"a link into a missing folder",
       {{"link.t3g", "missing/new.t3g"}},
       "",
       "No such file or directory"},
      {"a loop",
       {{"link.t3g", "real/a.t3g"}, {"real/a.t3g", "../link.t3g"}},
       "",
       "Too many levels of symbolic links"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    fs::create_directory(dir.File("real"));
    for (const auto& [link, text] : c.links) {
      std::string resolved = text;
      if (resolved.starts_with("@")) resolved = dir.Path().string() + resolved.substr(1);
      fs::create_symlink(resolved, dir.File(link));
    }
    const std::set<std::string> before = Names(dir.File("real"));
    try {
      AtomicFileWriter writer(dir.File("link.t3g"));
      writer.Write("new");
      writer.Commit();
      EXPECT_NE(c.written, "") << "written";
    } catch (const FileWriteError& e) {
      EXPECT_EQ(std::string(e.what()), dir.File("link.t3g") + ": " + c.reason);
    }
    EXPECT_TRUE(fs::is_symlink(dir.File("link.t3g"))) << "the link stays a link";
    std::set<std::string> expected = before;
    if (!c.written.empty()) {
      EXPECT_EQ(test::ReadBytes(dir.File(c.written)), "new");
      expected.insert(fs::path(c.written).filename().string());
    }
    EXPECT_EQ(Names(dir.File("real")), expected);
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"link.t3g", "real"}));
  }
}

// In a sticky folder that others may write (/tmp), a link is followed only where the kernel's
// protected symlinks would follow it on open: the link is the user's or the folder owner's.
// Elsewhere any link is followed.
TEST(AtomicFileWriter, ALinkInASharedStickyFolderIsFollowedOnlyAsTheKernelWould) {
  if (::geteuid() != 0) GTEST_SKIP() << "links of another owner can only be made by root";
  const uid_t me = ::geteuid();
  struct Case {
    const char* name;
    mode_t folderMode;
    uid_t folderOwner;
    uid_t linkOwner;
    bool destinationExists;
    bool followed;
  } cases[] = {
      {"the user's own link", 01777, me, me, true, true},
      {"another user's link", 01777, me, Nobody, true, false},
      {"another user's dangling link", 01777, me, Nobody, false, false},
      {"the folder owner's link", 01777, Nobody, Nobody, true, true},
      {"another user's link, folder not sticky", 0777, me, Nobody, true, true},
      {"another user's link, folder not writable by others", 01775, me, Nobody, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    fs::create_directory(dir.File("real"));
    std::string destination = dir.File("real/model.t3g");
    if (c.destinationExists) dir.Write("real/model.t3g", "old");
    fs::create_directory(dir.File("shared"));
    std::string link = dir.File("shared/link.t3g");
    fs::create_symlink(destination, link);
    ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
    ASSERT_EQ(::chown(dir.File("shared").c_str(), c.folderOwner, c.folderOwner), 0);
    ASSERT_EQ(::chmod(dir.File("shared").c_str(), c.folderMode), 0);
    try {
      AtomicFileWriter writer(link);
      writer.Write("new");
      writer.Commit();
      EXPECT_TRUE(c.followed) << "followed";
    } catch (const FileWriteError& e) {
      EXPECT_FALSE(c.followed) << e.what();
      EXPECT_EQ(std::string(e.what()), link + ": Permission denied");
    }
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(Names(dir.File("shared")), (std::set<std::string>{"link.t3g"}));
    if (c.followed) {
      EXPECT_EQ(test::ReadBytes(destination), "new");
    } else if (c.destinationExists) {
      EXPECT_EQ(test::ReadBytes(destination), "old");
    } else {
      EXPECT_FALSE(fs::exists(destination));
    }
  }
}

// The new file takes the old one's owner, group and mode (set-id bits included) before it is
// put in place. A file with a second hard link is replaced under the saved name only: the other
// name keeps the old bytes, as after any save that renames its work over the target.
TEST(AtomicFileWriter, AReplacedFileKeepsItsOwnerGroupAndModeAndOtherLinksTheOldBytes) {
  if (::geteuid() != 0) GTEST_SKIP() << "a file of another owner can only be made by root";
  for (mode_t mode : {0640u, 0604u, 02750u, 04711u}) {
    SCOPED_TRACE(mode);
    test::TempDir dir;
    std::string target = dir.Write("model.t3g", "old");
    ASSERT_EQ(::chown(target.c_str(), Nobody, Nobody), 0);
    ASSERT_EQ(::chmod(target.c_str(), mode), 0);
    fs::create_hard_link(target, dir.File("other.t3g"));
    AtomicFileWriter writer(target);
    writer.Write("new");
    writer.Commit();
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_uid, Nobody);
    EXPECT_EQ(st.st_gid, Nobody);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(test::ReadBytes(target), "new");
    EXPECT_EQ(test::ReadBytes(dir.File("other.t3g")), "old");
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{"model.t3g", "other.t3g"}));
  }
}

// An open file without a name (as /proc/self/fd gives it) has nothing anyone could lose: it is
// written in place, and nothing appears in its folder.
TEST(AtomicFileWriter, AnOpenFileWithoutANameIsWrittenInPlace) {
  test::TempDir dir;
  int fd = ::open(dir.Path().c_str(), O_TMPFILE | O_RDWR, 0600);
  if (fd < 0) GTEST_SKIP() << "no unnamed files on this file system";
  ASSERT_EQ(::write(fd, "older and longer", 16), 16);
  AtomicFileWriter writer("/proc/self/fd/" + std::to_string(fd));
  writer.Write("new");
  writer.Commit();
  char bytes[32] = {};
  EXPECT_EQ(::pread(fd, bytes, sizeof bytes, 0), 3);
  EXPECT_EQ(std::string(bytes), "new");
  EXPECT_TRUE(Names(dir.Path()).empty());
  ::close(fd);
}

}  // namespace
}  // namespace kivo
