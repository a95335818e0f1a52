// Resource limits, interval timers and their signal handler, and the environment.

#include "platform/process_limits.h"

#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <unistd.h>

#include <exception>
#include <fstream>
#include <mutex>
#include <thread>
#include <vector>

namespace kivo {
namespace {

// A signal handler reaches only static storage: what EndProcessAfter was given, set before the
// handler is installed and never changed while a clock runs.
std::string_view EndMessage;
int EndStatus = 0;

// Only what is safe in a signal handler: one write, then the end of the process.
void OnTimeUsed(int) {
  ssize_t ignored = ::write(STDERR_FILENO, EndMessage.data(), EndMessage.size());
  (void)ignored;
  ::_exit(EndStatus);
}

// The address space mapped now, from the kernel's own account.
[[maybe_unused]] std::uintmax_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uintmax_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uintmax_t>(::sysconf(_SC_PAGESIZE));
}

void SetTimer(int which, int seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = seconds;
  ::setitimer(which, &timer, nullptr);
}

}  // namespace

void LimitAddressSpaceGrowth([[maybe_unused]] std::uintmax_t bytes) {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_UNDER_ADDRESS_SANITIZER 1
#endif
#if !defined(KIVO_UNDER_ADDRESS_SANITIZER)
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) == 0) {
    const rlim_t wanted = static_cast<rlim_t>(MappedBytes() + bytes);
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > wanted) {
      limit.rlim_cur = wanted;
      ::setrlimit(RLIMIT_AS, &limit);
    }
  }
#endif
}

void EndProcessAfter(int cpuSeconds, int wallSeconds, std::string_view message, int status) {
  EndMessage = message;
  EndStatus = status;
  struct sigaction action {};
  action.sa_handler = OnTimeUsed;
  sigemptyset(&action.sa_mask);
  ::sigaction(SIGPROF, &action, nullptr);
  ::sigaction(SIGALRM, &action, nullptr);
  SetTimer(ITIMER_PROF, cpuSeconds);
  SetTimer(ITIMER_REAL, wallSeconds);
}

void StopProcessClocks() {
  SetTimer(ITIMER_PROF, 0);
  SetTimer(ITIMER_REAL, 0);
}

bool CanStartThreads(int count) {
  std::vector<std::thread> started;
  bool all = true;
  std::mutex together;
  {
    // Each waits for the last to start: a thread that had ended would free its place.
    std::unique_lock hold(together);
    try {
      started.reserve(static_cast<std::size_t>(count));
      for (int i = 0; i < count; ++i)
        started.emplace_back([&together] { std::lock_guard wait(together); });
    } catch (const std::exception&) {  // std::system_error, or std::bad_alloc for the vector
      all = false;
    }
  }
  for (std::thread& thread : started) thread.join();
  return all;
}

void SetEnvironmentVariable(const char* name, const char* value) { ::setenv(name, value, 1); }

}  // namespace kivo
