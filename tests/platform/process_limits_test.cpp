// Whether threads can be started: yes in a free process, no under a bound on the user's
// processes and threads.

#include "platform/process_limits.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/limited_process.h"

namespace kivo {
namespace {

TEST(CanStartThreads, SaysWhetherTheSystemGivesThemAll) {
  EXPECT_TRUE(CanStartThreads(8));
  EXPECT_TRUE(CanStartThreads(0));
  struct Case {
    int count;
    int expected;  // the child's status: 1 they start, 0 they do not
  };
  const Case cases[] = {{0, 1}, {1, 0}, {8, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    test::ChildLimits bounded;
    bounded.dropPrivileges = true;        // the bound does not hold for root
    bounded.userId = test::LoneUserId();  // the child itself is its one process, no thread more
    bounded.processLimit = 1;
    test::ChildResult r =
        test::RunInChild(bounded, [&] { return CanStartThreads(c.count) ? 1 : 0; });
    EXPECT_EQ(r.status, c.expected);
  }
}

}  // namespace
}  // namespace kivo
