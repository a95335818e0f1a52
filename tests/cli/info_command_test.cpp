// Tests of `t3g info`: what it says of each example, of a damaged file and of bad arguments.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;

// Both files go into one run, so the object numbers follow the order of the arguments, and one
// clean load of the two gives status 0 with nothing on standard error.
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

TEST(T3gInfo, ReportsADamagedFileWithItsScanLine) {
  test::TempDir dir;
  std::string file = dir.Write("bad.t3g", " 2 1 0 1 1 2 3\r\nnote\r\n 2 1 0 1 1 x 3\r\n");
  test::ProcessResult r = test::RunT3g({"info", file});
  EXPECT_EQ(r.status, 1);
  EXPECT_THAT(r.err, HasSubstr("t3g: " + file +
                               ": load error at scan line 3: \"Ошибка при загрузке\" (line 3: "
                               "'x' is not a number)\n"));
  // The primitive before the bad line is kept and still described, despite status 1.
  EXPECT_THAT(r.out, HasSubstr("primitives: 1"));
}

TEST(T3gInfo, MissingFileAndBadArguments) {
  test::ProcessResult missing = test::RunT3g({"info", "/nonexistent/x.t3g"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_THAT(missing.err, HasSubstr("cannot open /nonexistent/x.t3g"));
  // Status 2 marks a wrong command line, here no file or an unknown command; a file that cannot be
  // opened gives 1.
  EXPECT_EQ(test::RunT3g({"info"}).status, 2);
  EXPECT_EQ(test::RunT3g({"frobnicate"}).status, 2);
  test::ProcessResult help = test::RunT3g({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_THAT(help.out, HasSubstr("info FILE"));
}

}  // namespace
}  // namespace kivo
