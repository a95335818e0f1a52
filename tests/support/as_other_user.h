#pragma once
// Runs a check as an unprivileged user, so permission refusals can be tested when the suite
// runs as root (root may write read-only files).

#include <sys/wait.h>
#include <unistd.h>

#include <functional>

namespace kivo::test {

// Runs `body` in a child process, as the user "nobody" (uid/gid 65534) when the suite runs as
// root; returns the child's exit status (body's result), or -1 when it did not exit normally.
inline int RunAsUnprivileged(const std::function<int()>& body) {
  pid_t pid = fork();
  if (pid == 0) {
    if (geteuid() == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
    }
    _exit(body());
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace kivo::test
