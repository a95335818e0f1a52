// Commands where the system refuses to start threads (a bound on the user's processes and
// threads, as `ulimit -u` sets): each gives its result or its message, never waits for ever.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/limited_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/under_sanitizer.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

// Mesa's software driver waits for workers it could not start; the picture must come all the
// same, and be the one drawn where threads are there.
TEST(ThreadLimit, RenderGivesThePictureItGivesWithThreads) {
  test::NoLeakCheckInChildren();
  struct Case {
    const char* name;
    std::vector<std::string> options;
  };
  const Case cases[] = {
      {"the first frame", {}},
      {"a fitted picture", {"--fit", "--size", "64x48"}},
  };
  test::TempDir dir;
  fs::permissions(dir.Path(), fs::perms::all);  // the unprivileged child writes here
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto render = [&](const std::string& out, const test::ChildLimits& limits) {
      std::vector<std::string> argv = {KIVO_T3G_TOOL, "render", "-o", out};
      argv.insert(argv.end(), c.options.begin(), c.options.end());
      argv.push_back(test::ExamplePath("cube.t3g"));
      return test::RunProgram(argv, limits);
    };
    test::ChildLimits free;
    free.timeoutSeconds = 30;
    const std::string expected = dir.File("with-threads.png");
    test::ChildResult withThreads = render(expected, free);
    ASSERT_EQ(withThreads.status, 0) << withThreads.err;

    test::ChildLimits noThreads = free;
    noThreads.dropPrivileges = true;        // the bound does not hold for root
    noThreads.userId = test::LoneUserId();  // the child is its only process: no thread starts
    noThreads.processLimit = 1;
    const std::string picture = dir.File("without-threads.png");
    test::ChildResult r = render(picture, noThreads);
    EXPECT_FALSE(r.timedOut) << "the render waited for threads it could not start";
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_TRUE(test::ReadBytes(picture) == test::ReadBytes(expected));
    fs::remove(picture);
  }
}

}  // namespace
}  // namespace kivo
