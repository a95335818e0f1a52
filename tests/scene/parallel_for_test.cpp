// The parallel helper: every index once whatever threads the system gives, the caller doing the
// work where it gives none, and a worker's exception thrown to the caller after every thread
// has ended.

#include "scene/parallel_for.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/refused_threads.h"

namespace kivo {
namespace {

// The name is more than a label: the BackgroundWork test reads its beginning to tell whether a
// start can give any thread, so renaming an entry can change what that test expects.
struct Starts {
  const char* name;
  ThreadStart start;
};

std::vector<Starts> AllStarts() {
  return {{"std::thread", {}},
          {"every start refused", test::RefuseThreadsAfter(0)},
          {"every start out of memory", test::RefuseThreadsAfter(0, test::Refusal::OutOfMemory)},
          {"one thread, then refused", test::RefuseThreadsAfter(1)},
          {"three threads, then out of memory",
           test::RefuseThreadsAfter(3, test::Refusal::OutOfMemory)}};
}

TEST(ParallelFor, EveryIndexOnceWhateverThreadsStart) {
  for (const Starts& s : AllStarts()) {
    // Zero leaves the number to the helper, and eight asks for more threads than there are indices
    // when the count is 1 or 7.
    for (unsigned threads : {1u, 2u, 8u, 0u}) {
      for (std::size_t count : {std::size_t{0}, std::size_t{1}, std::size_t{7}, std::size_t{500}}) {
        SCOPED_TRACE(std::string(s.name) + ", threads " + std::to_string(threads) + ", count " +
                     std::to_string(count));
        // The counters are atomic so that an index run twice, even by two threads at once, shows
        // as 2 and no increment is lost.
        std::vector<std::atomic<int>> runs(count);
        ParallelOptions options;
        options.Threads = threads;
        options.Start = s.start;
        ParallelFor(
            count, [&](std::size_t i) { ++runs[i]; }, options);
        for (std::size_t i = 0; i < count; ++i) ASSERT_EQ(runs[i], 1) << i;
      }
    }
  }
}

TEST(ParallelFor, NoThreadToBeHadLeavesTheWorkToTheCaller) {
  const std::thread::id caller = std::this_thread::get_id();
  // Each index writes only its own element, so no lock is needed. An element left unwritten holds
  // the id of no thread and fails the comparison too.
  std::vector<std::thread::id> ranOn(50);
  ParallelOptions options;
  options.Threads = 8;
  options.Start = test::RefuseThreadsAfter(0);
  ParallelFor(
      ranOn.size(), [&](std::size_t i) { ranOn[i] = std::this_thread::get_id(); }, options);
  for (const std::thread::id& id : ranOn) EXPECT_EQ(id, caller);
}

// Bodies that fail at two indices, slowly enough that the other threads are still at work when
// the first fails: the lower index's exception comes out, and nothing is running by then.
TEST(ParallelFor, TheLowestFailingIndexIsThrownAfterEveryThreadEnded) {
  for (const Starts& s : AllStarts()) {
    SCOPED_TRACE(s.name);
    std::atomic<int> running{0};
    ParallelOptions options;
    options.Threads = 4;
    options.Start = s.start;
    try {
      ParallelFor(
          40,
          [&](std::size_t i) {
            ++running;
            // Index 9 sleeps for less time than the others, so its exception tends to come while
            // other bodies are still asleep.
            std::this_thread::sleep_for(std::chrono::milliseconds(i == 9 ? 1 : 5));
            // The count goes down before the throw, otherwise the failing bodies would themselves
            // leave it above zero.
            --running;
            if (i == 9 || i == 21) throw std::runtime_error("index " + std::to_string(i));
          },
          options);
      ADD_FAILURE() << "nothing thrown";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "index 9");
      EXPECT_EQ(running.load(), 0);
    }
  }
}

TEST(ParallelFor, TheThreadCountPolicy) {
  // The library may report 0 when it can't tell the hardware's thread count; one thread is
  // expected then.
  const unsigned hardware = std::max(1u, std::thread::hardware_concurrency());
  struct Case {
    std::size_t pieces;
    unsigned asked, most, expected;
  };
  // The expected count is the smallest of the pieces, the threads asked for (the hardware's when
  // 0) and the cap, where a cap of 0 means none: 100 pieces with 8 asked give 8, and a cap of 2
  // makes that 2.
  const Case cases[] = {
      {0, 8, 0, 0},
      {3, 8, 0, 3},
      {100, 8, 0, 8},
      {100, 1, 0, 1},
      {100, 8, 2, 2},
      {1000, 0, 0, hardware},
      {1000, 0, 1, 1},
      {1000, 0, ModestThreadCount, std::min(hardware, ModestThreadCount)},
      {2, 0, 8, std::min(hardware, 2u)},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ParallelThreadCount(c.pieces, c.asked, c.most), c.expected)
        << c.pieces << " " << c.asked << " " << c.most;
}

TEST(BackgroundWork, RunsBesideTheCallerOrInTheConstructor) {
  const std::thread::id caller = std::this_thread::get_id();
  for (const Starts& s : AllStarts()) {
    SCOPED_TRACE(s.name);
    // Only a start that refuses from the first thread counts here: the work needs one thread, so
    // "one thread, then refused" still runs it beside the caller.
    const bool refused = s.start != nullptr && std::string(s.name).find("every") == 0;
    std::atomic<bool> ran{false};
    // This is a plain variable, so it is read only after Wait. It is declared before the work, as
    // the flag is, and so outlives it.
    std::thread::id ranOn;
    BackgroundWork work(
        [&] {
          ranOn = std::this_thread::get_id();
          ran = true;
        },
        s.start);
    if (refused) {
      EXPECT_TRUE(ran.load());  // done before the constructor returned
    }
    work.Wait();
    EXPECT_TRUE(ran.load());
    EXPECT_EQ(ranOn == caller, refused);
  }
}

TEST(BackgroundWork, WaitThrowsWhatTheWorkThrewOnce) {
  for (const Starts& s : AllStarts()) {
    SCOPED_TRACE(s.name);
    // When the start is refused the work throws inside the constructor, which stands outside the
    // expectation, so the exception has to be kept until Wait.
    BackgroundWork work([] { throw std::runtime_error("read failed"); }, s.start);
    EXPECT_THROW(work.Wait(), std::runtime_error);
    EXPECT_NO_THROW(work.Wait());
  }
}

}  // namespace
}  // namespace kivo
