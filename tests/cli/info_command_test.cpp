// t3g info, run as a program: what it prints of the examples, and its load messages.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;

TEST(T3gInfo, DescribesTheExamples) {
  test::ProcessResult r =
      test::RunT3g({"info", test::ExamplePath("cube.t3g"), test::ExamplePath("points.t3g")});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_THAT(r.out, HasSubstr("object 1: " + test::ExamplePath("cube.t3g")));
  EXPECT_THAT(r.out, HasSubstr("polygons: 6"));
  EXPECT_THAT(r.out, HasSubstr("vertices: 24"));
  EXPECT_THAT(r.out, HasSubstr("motion groups: 1 (group numbers 1)"));
  EXPECT_THAT(r.out, HasSubstr("object 2: " + test::ExamplePath("points.t3g")));
  EXPECT_THAT(r.out, HasSubstr("points: 7"));
}

// The line an editor shows comes first; the scan line only where it is another number: a record
// that goes on over line ends, an empty line that takes the next into its scan line.
TEST(T3gInfo, ReportsADamagedFileWithItsLine) {
  const struct {
    const char* name;
    const char* bytes;
    const char* where;
    const char* details;
    int primitives;
  } cases[] = {
      {"one line each", " 2 1 0 1 1 2 3\r\nnote\r\n 2 1 0 1 1 x 3\r\n",
       ":3:", "'x' is not a number", 1},
      {"a record over three lines", "note\r\n 2 1 0 2\r\n1 2 3\r\n4 x 6\r\n",
       ":4:", "'x' is not a number; scan line 2", 0},
      {"an empty line and the next", "\r\nswallowed\r\n 2 1 0 1 x 2 3\r\n",
       ":3:", "'x' is not a number; scan line 2", 0},
  };
  for (const auto& c : cases) {
    test::TempDir dir;
    std::string file = dir.Write("bad.t3g", c.bytes);
    test::ProcessResult r = test::RunT3g({"info", file});
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_EQ(r.err, "t3g: " + file + c.where + " load error: \"Ошибка при загрузке\" (" +
                         c.details + ")\n")
        << c.name;
    EXPECT_THAT(r.out, HasSubstr("primitives: " + std::to_string(c.primitives))) << c.name;
  }
}

TEST(T3gInfo, MissingFileAndBadArguments) {
  test::ProcessResult missing = test::RunT3g({"info", "/nonexistent/x.t3g"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("cannot open /nonexistent/x.t3g"));
  EXPECT_EQ(test::RunT3g({"info"}).status, 2);
  EXPECT_EQ(test::RunT3g({"frobnicate"}).status, 2);
  test::ProcessResult help = test::RunT3g({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("info FILE"));
}

}  // namespace
}  // namespace kivo
