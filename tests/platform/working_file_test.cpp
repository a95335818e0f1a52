// Tests of the working files' names: their shape, their check, and long targets.
#include "platform/working_file.h"

#include <gtest/gtest.h>

#include <string>

namespace kivo {
namespace {

TEST(WorkingFileName, HasTheTargetTheMarkerAndACheck) {
  std::string name = WorkingFileName("model.t3g", "abcdefgh");
  ASSERT_EQ(name.size(), std::string(".model.t3g.kivo-abcdefghCCCC.tmp").size());
  EXPECT_TRUE(name.starts_with(".model.t3g.kivo-abcdefgh")) << name;
  EXPECT_TRUE(name.ends_with(".tmp")) << name;
  EXPECT_TRUE(IsWorkingFileName(name, "model.t3g"));
}

// Only the exact name of this target, check included, is a working file of it.
TEST(WorkingFileName, NoOtherNameIsTakenForOne) {
  const std::string own = WorkingFileName("house", "abcdefgh");
  std::string badCheck = own;
  badCheck[badCheck.size() - 5] = badCheck[badCheck.size() - 5] == 'a' ? 'b' : 'a';
  struct Case {
    std::string name;
    std::string target;
  } cases[] = {
      {".house.2024-notes.tmp", "house"},
      {".house.30000-x.tmp", "house"},
      {badCheck, "house"},
      {own + "x", "house"},
      {own.substr(1), "house"},
      {WorkingFileName("house.2024-final.t3g", "abcdefgh"), "house"},
      {own, "house.2024-final.t3g"},
      {own, "hous"},
      {WorkingFileName("house", "ABCDEFGH"), "house"},  // letters a working file never has
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " of " + c.target);
    EXPECT_FALSE(IsWorkingFileName(c.name, c.target));
  }
}

// A long target's name is cut to keep within 255 bytes; the check still tells two targets that
// differ only after the cut apart.
TEST(WorkingFileName, ALongTargetStaysWithinAFileName) {
  std::string first(250, 'a'), second = first;
  second.back() = 'b';
  std::string name = WorkingFileName(first, "abcdefgh");
  EXPECT_LE(name.size(), 255u);
  EXPECT_TRUE(IsWorkingFileName(name, first));
  EXPECT_FALSE(IsWorkingFileName(name, second));
}

TEST(WorkingFileName, RandomPartsAreLettersAndDigits) {
  std::string a = RandomWorkingPart(), b = RandomWorkingPart();
  EXPECT_EQ(a.size(), 8u);
  EXPECT_EQ(a.find_first_not_of("abcdefghijklmnopqrstuvwxyz0123456789"), std::string::npos) << a;
  EXPECT_NE(a, b);
}

}  // namespace
}  // namespace kivo
