#pragma once
// The one way Kivo shares work between threads: a loop whose iterations run on a few threads at
// once, and one piece of work run beside the caller. Here, and only here, threads are started:
// how many, what happens when the system gives none (the calling thread does the work), and how
// an exception of a worker reaches the caller.

#include <cstddef>
#include <exception>
#include <functional>
#include <thread>

namespace kivo {

// Starts a thread running `work`; throws std::system_error or std::bad_alloc when it cannot.
// Tests refuse thread starts through it; empty, std::thread is used.
using ThreadStart = std::function<std::thread(std::function<void()> work)>;

// Work that gains little from more threads (formatting, the glTF geometry) asks for at most this
// many.
inline constexpr unsigned ModestThreadCount = 8;

struct ParallelOptions {
  unsigned Threads = 0;  // threads in all, the calling one among them; 0: one per hardware thread
  unsigned MostThreads = 0;  // and no more than these; 0: no bound
  ThreadStart Start;
};

// The threads a loop of `pieces` iterations uses: `asked` (0: the hardware's threads, at least
// one), at most `most` when that is not 0, and never more than the pieces (0 for none).
unsigned ParallelThreadCount(std::size_t pieces, unsigned asked, unsigned most = 0);

// Runs body(0) .. body(count - 1), each once, on the calling thread and up to ParallelThreadCount
// - 1 threads beside it, which take the indices in ascending order. A thread that cannot be
// started leaves its share to those that run (at least the calling one), so the results are the
// same. When a body throws, no further index is begun; once every thread has ended, the exception
// of the lowest failing index is thrown here (the lower ones have all begun by then, so it is
// the same whatever the timing).
void ParallelFor(std::size_t count, const std::function<void(std::size_t)>& body,
                 const ParallelOptions& options = {});

// One piece of work on a thread of its own from construction on, or, when no thread can be
// started, done in the constructor. Wait, or the destructor, waits for it.
class BackgroundWork {
 public:
  explicit BackgroundWork(std::function<void()> work, const ThreadStart& start = {});
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  // Waits for the work; throws what it threw (once).
  void Wait();

 private:
  std::function<void()> work_;
  std::exception_ptr failure_;
  std::thread thread_;
};

}  // namespace kivo
