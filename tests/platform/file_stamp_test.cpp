// File stamps: alike while a file is left alone, different after each kind of change.
#include "platform/file_stamp.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

TEST(FileStampTest, EachKindOfChangeGivesAnotherStamp) {
  test::TempDir dir;
  const std::string file = dir.Write("m.t3g", "first");
  const FileStamp first = StampOf(file);
  EXPECT_TRUE(first.Exists);
  EXPECT_EQ(first.Size, 5);
  EXPECT_EQ(StampOf(file), first) << "left alone";

  // A write in place that keeps the size.
  { std::ofstream(file, std::ios::binary | std::ios::in) << "F"; }
  const FileStamp rewritten = StampOf(file);
  EXPECT_EQ(rewritten.Size, 5);
  EXPECT_EQ(rewritten.Inode, first.Inode);
  EXPECT_NE(rewritten, first);

  // A replace by rename with the same bytes.
  const std::string copy = dir.Write("m.t3g.new", "First");
  std::filesystem::rename(copy, file);
  const FileStamp replaced = StampOf(file);
  EXPECT_NE(replaced.Inode, rewritten.Inode);
  EXPECT_NE(replaced, rewritten);

  std::filesystem::remove(file);
  EXPECT_EQ(StampOf(file), FileStamp{});
  EXPECT_FALSE(StampOf(dir.File("never")).Exists);
}

TEST(FileStampTest, ALinkIsFollowedAndStampsKeepTheOrderOfThePaths) {
  test::TempDir dir;
  const std::string file = dir.Write("m.t3g", "model");
  const std::string link = dir.File("link.t3g");
  ASSERT_EQ(::symlink(file.c_str(), link.c_str()), 0);
  const std::vector<FileStamp> stamps = StampsOf({link, dir.File("none"), file});
  ASSERT_EQ(stamps.size(), 3u);
  EXPECT_EQ(stamps[0], stamps[2]);
  EXPECT_FALSE(stamps[1].Exists);
}

}  // namespace
}  // namespace kivo
