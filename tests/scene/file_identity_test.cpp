// Same-file checks by identity, and the refusal of a loaded source as a save target.
#include "scene/file_identity.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

TEST(SameFile, ByIdentityOrByNormalisedPath) {
  test::TempDir dir;
  std::string a = dir.Write("a.t3g", "a");
  std::string b = dir.Write("b.t3g", "a");  // same bytes, another file
  fs::create_directory(dir.File("sub"));
  // A hard link is a second name for the same file, and no path clean-up turns one name into the
  // other, so this case passes only by identity.
  fs::create_hard_link(a, dir.File("hard.t3g"));
  fs::create_symlink(a, dir.File("soft.t3g"));
  // sub/up leads back to the folder itself, so sub/up/new.t3g means new.t3g there. As that file
  // does not exist, the match needs the link resolved in the part of the path that does.
  fs::create_directory_symlink(dir.Path(), dir.File("sub/up"));
  // The A.t3g row expects a file system that tells upper from lower case.
  struct Case {
    std::string first, second;
    bool same;
  } cases[] = {
      {a, a, true},
      {a, dir.File("sub/../a.t3g"), true},
      {a, dir.File("./a.t3g"), true},
      {a, dir.File("hard.t3g"), true},
      {a, dir.File("soft.t3g"), true},
      {a, dir.File("sub/up/a.t3g"), true},
      {a, b, false},
      {a, dir.File("A.t3g"), false},
      {dir.File("new.t3g"), dir.File("sub/../new.t3g"), true},  // neither exists yet
      {dir.File("new.t3g"), dir.File("sub/up/new.t3g"), true},
      {dir.File("new.t3g"), dir.File("other.t3g"), false},
      {a, dir.File("new.t3g"), false},
  };
  for (const Case& c : cases) {
    // Asked in both orders, as the answer must not depend on which path comes first.
    EXPECT_EQ(SameFile(c.first, c.second), c.same) << c.first << " / " << c.second;
    EXPECT_EQ(SameFile(c.second, c.first), c.same) << c.second << " / " << c.first;
  }
}

TEST(SameFile, RelativePathsAgainstTheWorkingDirectory) {
  test::TempDir dir;
  std::string a = dir.Write("a.t3g", "a");
  fs::path before = fs::current_path();
  // The working directory belongs to the whole process, so it is put back below; the checks
  // between are EXPECTs, which carry on to that line after a failure.
  fs::current_path(dir.Path());
  EXPECT_TRUE(SameFile("a.t3g", a));
  EXPECT_TRUE(SameFile("new.t3g", dir.File("new.t3g")));
  fs::current_path(before);
}

TEST(IsLoadedSource, LooksOnlyAtLoadedObjects) {
  test::TempDir dir;
  Scene scene;
  scene.Object(1).SourcePath = dir.Write("one.t3g", "");
  scene.Object(2).SourcePath = dir.Write("two.t3g", "");
  scene.Object(3).SourcePath = dir.Write("stale.t3g", "");  // above LoadedCount
  scene.LoadedCount = 2;
  EXPECT_TRUE(IsLoadedSource(scene, dir.File("one.t3g")));
  EXPECT_TRUE(IsLoadedSource(scene, dir.File("./two.t3g")));
  EXPECT_FALSE(IsLoadedSource(scene, dir.File("stale.t3g")));
  EXPECT_FALSE(IsLoadedSource(scene, dir.File("other.t3g")));
  // Slot 1 keeps its path here; the count alone rules it out.
  scene.LoadedCount = 0;
  EXPECT_FALSE(IsLoadedSource(scene, dir.File("one.t3g")));
}

}  // namespace
}  // namespace kivo
