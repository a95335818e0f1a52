// Threads share a loop through one counter; a thread that cannot be had is simply not there.

#include "scene/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace kivo {
namespace {

// A started thread, or an empty one when the system gives none.
std::thread TryStart(const ThreadStart& start, const std::function<void()>& work) {
  try {
    return start ? start(work) : std::thread(work);
  } catch (const std::system_error&) {
  } catch (const std::bad_alloc&) {
    // The thread's own state could not be allocated: the same as no thread.
  }
  return {};
}

}  // namespace

unsigned ParallelThreadCount(std::size_t pieces, unsigned asked, unsigned most) {
  if (asked == 0) asked = std::max(1u, std::thread::hardware_concurrency());
  if (most != 0) asked = std::min(asked, most);
  return static_cast<unsigned>(std::min<std::size_t>(asked, pieces));
}

void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body,
                 const ParallelOptions& options) {
  const unsigned threads = ParallelThreadCount(count, options.Threads, options.MostThreads);
  std::atomic<std::size_t> next{0};
  std::atomic<bool> failed{false};
  std::mutex failureMutex;
  std::size_t failedAt = count;
  std::exception_ptr failure;
  const std::function<void()> work = [&] {
    while (!failed.load(std::memory_order_relaxed)) {
      const std::size_t i = next.fetch_add(1);
      if (i >= count) return;
      try {
        body(i);
      } catch (...) {
        std::lock_guard lock(failureMutex);
        if (i < failedAt) failedAt = i, failure = std::current_exception();
        failed = true;
      }
    }
  };

  std::vector<std::thread> helpers;
  bool room = true;
  try {
    helpers.reserve(threads > 0 ? threads - 1 : 0);  // no allocation once one runs
  } catch (const std::bad_alloc&) {
    room = false;  // no list for them: the calling thread does it all
  }
  for (unsigned t = 1; room && t < threads; ++t) {
    std::thread helper = TryStart(options.Start, work);
    if (!helper.joinable()) break;  // the system gives no more: those running take it all
    helpers.push_back(std::move(helper));
  }
  work();
  for (std::thread& helper : helpers) helper.join();
  if (failure) std::rethrow_exception(failure);
}

BackgroundWork::BackgroundWork(std::function<void()> work, const ThreadStart& start)
    : work_(std::move(work)) {
  const std::function<void()> run = [this] {
    try {
      work_();
    } catch (...) {
      failure_ = std::current_exception();
    }
  };
  thread_ = TryStart(start, run);
  if (!thread_.joinable()) run();  // no thread to be had: done here, now
}

BackgroundWork::~BackgroundWork() {
  if (thread_.joinable()) thread_.join();
}

void BackgroundWork::Wait() {
  if (thread_.joinable()) thread_.join();
  if (std::exception_ptr failure = std::exchange(failure_, nullptr))
    std::rethrow_exception(failure);
}

}  // namespace kivo
