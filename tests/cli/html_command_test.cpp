// t3g html: the page written whole and atomically, its name and lights, the messages and exit
// statuses the other commands give.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

// Whether a page holds a text, without printing the whole page when it does not.
::testing::AssertionResult Holds(const std::string& page, const std::string& text) {
  if (page.find(text) != std::string::npos) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the page of " << page.size() << " bytes lacks " << text;
}

TEST(T3gHtml, WritesOneSelfContainedPage) {
  test::TempDir dir;
  const std::string out = dir.File("chest.html");
  test::ProcessResult r = test::RunT3g({"html", "-o", out, test::ExamplePath("chest.t3g")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.out, "");
  const std::string page = test::ReadBytes(out);
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_TRUE(Holds(page, "chest.t3g</title>"));
  EXPECT_TRUE(Holds(page, "id=\"scene-glb\">Z2xURg"));       // "glTF", in base64
  EXPECT_TRUE(Holds(page, "Permission is hereby granted"));  // three.js's licence
  EXPECT_TRUE(Holds(page, "globalThis.KivoThree"));
  EXPECT_TRUE(Holds(page, "data-lights=\"head\""));
  r = test::RunT3g({"html", "--lights", "-o", out, test::ExamplePath("chest.t3g")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Holds(test::ReadBytes(out), "data-lights=\"file\""));
}

TEST(T3gHtml, MistakesLeaveTheOldPage) {
  test::TempDir dir;
  const std::string cube = test::ExamplePath("cube.t3g");
  const std::string out = dir.Write("old.html", "old");
  const std::string source = dir.Write("model.html", " 2 1 12 1 0 0 0\r\n");
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
    std::string untouched;  // a file that keeps its bytes
  } cases[] = {
      {{"html", "-o", dir.File("x.png"), cube},
       2,
       "t3g html: the output must end in .html or .htm (or be - for standard output), not '",
       ""},
      {{"html", cube}, 2, "t3g html: ", ""},
      {{"html", "-o", out, "--spin", cube}, 2, "t3g html: unknown option '--spin'", out},
      {{"html", "-o", out, "--frames", "x", cube}, 2, "t3g html: ", out},
      {{"html", "-o", source, source}, 2, "t3g html: ", source},
      {{"html", "-o", dir.File("missing/x.html"), cube}, 2, "t3g html: ", ""},
  };
  for (const Case& c : cases) {
    const std::string before = c.untouched.empty() ? "" : test::ReadBytes(c.untouched);
    const test::ProcessResult r = test::RunT3g(c.args);
    EXPECT_EQ(r.status, c.status) << c.message << r.err;
    EXPECT_THAT(r.err, StartsWith(c.message));
    EXPECT_EQ(r.out, "");
    if (!c.untouched.empty()) {
      EXPECT_EQ(test::ReadBytes(c.untouched), before) << c.message;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir.File("x.png")));
}

TEST(T3gHtml, ALoadMessageStillWritesThePage) {
  test::TempDir dir;
  const std::string out = dir.File("page.html");
  const test::ProcessResult r =
      test::RunT3g({"html", "-o", out, test::ExamplePath("cube.t3g"), dir.File("absent.t3g")});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_THAT(r.err, HasSubstr("absent.t3g"));
  // The file that could not be read is an empty object, and named like the others.
  EXPECT_TRUE(Holds(test::ReadBytes(out), "cube.t3g, " + dir.File("absent.t3g") + "</title>"));
}

// A t3g without its share folder says where it looked and writes nothing.
TEST(T3gHtml, WithoutThreeNothingIsWritten) {
  test::TempDir dir;
  std::filesystem::create_directories(dir.File("bin"));
  const std::string tool = dir.File("bin/t3g");
  std::filesystem::copy_file(KIVO_T3G_TOOL, tool);
  std::filesystem::permissions(tool, std::filesystem::perms::owner_all);
  const std::string out = dir.File("page.html");
  const test::ProcessResult r =
      test::RunProcess({tool, "html", "-o", out, test::ExamplePath("cube.t3g")});
  EXPECT_EQ(r.status, 2);
  EXPECT_THAT(r.err, StartsWith("t3g html: three.js (three.min.js and LICENSE) is in none of "));
  EXPECT_THAT(r.err, HasSubstr(dir.File("bin/../share/kivo/three")));
  EXPECT_FALSE(std::filesystem::exists(out));
}

}  // namespace
}  // namespace kivo
