#pragma once
// Runs a piece of a test, or a program, in a child process under limits the test itself could not
// set on itself: another user (tests often run as root, who reads any file whatever its mode), a
// file size limit (a full disk), a bound on its address space (memory running out), a bound on
// its threads (none can be started), a bound on its open files, a bound on its time (a hang ends
// the test, not the suite), and a measure of the child's peak memory.

#include <fcntl.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kivo::test {

// The unprivileged user the tests switch to when they run as root.
inline constexpr uid_t NobodyId = 65534;

// A user id that no other process has, for a child whose process bound (RLIMIT_NPROC) must count
// that child alone: made from this test program's own process id, so that tests running side
// by side never share one.
inline uid_t LoneUserId() { return 200000 + static_cast<uid_t>(getpid()); }

struct ChildLimits {
  bool dropPrivileges = false;          // when root, become the unprivileged user userId
  uid_t userId = NobodyId;              // (and group); "nobody" unless given
  std::int64_t fileSizeLimit = -1;      // bytes a file may grow to (RLIMIT_FSIZE); -1 none
  std::string temporaryFolder;          // TMPDIR for the child, when given
  std::int64_t addressSpaceLimit = -1;  // bytes of address space (RLIMIT_AS); -1 none
  // Processes and threads of the child's user (RLIMIT_NPROC); -1 none. Root is not bound by
  // it: with dropPrivileges, give a userId no other process has, so the child is its only one.
  std::int64_t processLimit = -1;
  // Seconds after which the child and every process it started are killed; 0 none.
  int timeoutSeconds = 0;
  std::int64_t descriptorLimit = -1;  // open files (RLIMIT_NOFILE); -1 none
};

struct ChildResult {
  int status = -1;         // exit status, or -1 when it did not exit normally
  int signal = 0;          // the signal that ended it, if any
  long peakMemoryKiB = 0;  // peak resident memory
  bool timedOut = false;   // killed at the end of its time
  std::string out;         // standard output and error (programs only)
  std::string err;
};

namespace detail {

// A piece of a test ignores SIGXFSZ, so that a write past the limit fails with EFBIG as the
// programs arrange at their start; a program is run with the signal as a shell leaves it, so
// that it must do so itself.
inline void ApplyLimits(const ChildLimits& limits, bool ignoreFileSizeSignal) {
  if (!limits.temporaryFolder.empty()) setenv("TMPDIR", limits.temporaryFolder.c_str(), 1);
  if (limits.fileSizeLimit >= 0) {
    std::signal(SIGXFSZ, ignoreFileSizeSignal ? SIG_IGN : SIG_DFL);
    rlimit limit{static_cast<rlim_t>(limits.fileSizeLimit),
                 static_cast<rlim_t>(limits.fileSizeLimit)};
    if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(126);
  }
  if (limits.addressSpaceLimit >= 0) {
    rlimit limit{static_cast<rlim_t>(limits.addressSpaceLimit),
                 static_cast<rlim_t>(limits.addressSpaceLimit)};
    if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(126);
  }
  if (limits.processLimit >= 0) {
    rlimit limit{static_cast<rlim_t>(limits.processLimit),
                 static_cast<rlim_t>(limits.processLimit)};
    if (setrlimit(RLIMIT_NPROC, &limit) != 0) _exit(126);
  }
  // Its own process group, so that the end of its time ends what it started too.
  if (limits.timeoutSeconds > 0 && setpgid(0, 0) != 0) _exit(126);
  if (limits.descriptorLimit >= 0) {
    rlimit limit{static_cast<rlim_t>(limits.descriptorLimit),
                 static_cast<rlim_t>(limits.descriptorLimit)};
    if (setrlimit(RLIMIT_NOFILE, &limit) != 0) _exit(126);
  }
  if (limits.dropPrivileges && geteuid() == 0) {
    if (setgroups(0, nullptr) != 0 || setgid(limits.userId) != 0 || setuid(limits.userId) != 0)
      _exit(126);
  }
}

inline ChildResult Wait(pid_t pid, int timeoutSeconds) {
  int wstatus = 0;
  rusage usage{};
  ChildResult result;
  if (timeoutSeconds > 0) {
    // The child's end is looked at without reaping it: until it is reaped its number, and so
    // its process group's, cannot go to another process (the machine reuses numbers soon, and
    // each test runs as a group of its own), so the kill below reaches only what it started.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    bool ended = false;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
      siginfo_t info{};
      ended = waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
              info.si_pid == pid;
      if (!ended) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    result.timedOut = !ended;
    kill(-pid, SIGKILL);  // the child itself when it outlived its time, else what it left running
  }
  if (wait4(pid, &wstatus, 0, &usage) != pid) return result;
  if (WIFEXITED(wstatus)) result.status = WEXITSTATUS(wstatus);
  if (WIFSIGNALED(wstatus)) result.signal = WTERMSIG(wstatus);
  result.peakMemoryKiB = usage.ru_maxrss;
  return result;
}

}  // namespace detail

// Runs body in a forked child under the limits; its return value is the child's exit status.
// The body must not use gtest assertions (their failures would stay in the child): return a
// code and let the parent check it.
inline ChildResult RunInChild(const ChildLimits& limits, const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    detail::ApplyLimits(limits, true);
    _exit(body());
  }
  return detail::Wait(pid, limits.timeoutSeconds);
}

// Runs a program (no shell) under the limits and collects its output.
inline ChildResult RunProgram(const std::vector<std::string>& argv,
                              const ChildLimits& limits = {}) {
  TempDir dir;
  // The unprivileged child must be able to write its output files.
  std::filesystem::permissions(dir.Path(), std::filesystem::perms::all);
  std::string outFile = dir.File("out"), errFile = dir.File("err");
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
    dup2(out, 1);
    dup2(err, 2);
    close(out);  // so that a bound on open files counts only the program's own
    close(err);
    detail::ApplyLimits(limits, false);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  ChildResult result = detail::Wait(pid, limits.timeoutSeconds);
  result.out = ReadBytes(outFile);
  result.err = ReadBytes(errFile);
  return result;
}

}  // namespace kivo::test
