// The bounds of a thumbnail's work: the inputs' size, processor and wall time, address space.

#include "cli/thumbnail_bounds.h"

#include <fcntl.h>
#include <malloc.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>

#include "cli/command_errors.h"
#include "scene/atomic_file.h"

namespace kivo::cli {
namespace {

// Only what is safe in a signal handler: one write, then the end of the process.
void OnTimeUsed(int) {
  static const char message[] = "t3g render: the thumbnail took too long (nothing was written)\n";
  ssize_t ignored = write(STDERR_FILENO, message, sizeof message - 1);
  (void)ignored;
  _exit(2);
}

// The address space mapped now, from the kernel's own account.
[[maybe_unused]] std::uintmax_t MappedBytes() {
  std::ifstream statm("/proc/self/statm");
  std::uintmax_t pages = 0;
  statm >> pages;
  return pages * static_cast<std::uintmax_t>(sysconf(_SC_PAGESIZE));
}

void SetTimer(int which, int seconds) {
  itimerval timer{};
  timer.it_value.tv_sec = seconds;
  setitimer(which, &timer, nullptr);
}

}  // namespace

void RequireThumbnailInputs(const std::vector<std::string>& files) {
  std::uintmax_t total = 0;
  for (const std::string& file : files) {
    struct stat info {};
    if (stat(file.c_str(), &info) != 0) continue;  // the loader reports what cannot be opened
    if (!S_ISREG(info.st_mode)) throw CommandError(file + " is not a regular file (no thumbnail)");
    total += static_cast<std::uintmax_t>(info.st_size);
    if (total > MaxThumbnailInputBytes) {
      throw CommandError(file + " is larger than a thumbnail is drawn of (" +
                         std::to_string(MaxThumbnailInputBytes >> 20) + " MiB; no thumbnail)");
    }
  }
}

void PrepareThumbnailDriver() {
  setenv("LP_NUM_THREADS", "0", 1);
  // Mesa opens ~/.cache/mesa_shader_cache (or the user's own cache folder) for writing on every
  // context it makes; the older versions' name for the switch is the second.
  setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
  setenv("MESA_GLSL_CACHE_DISABLE", "true", 1);
  mallopt(M_ARENA_MAX, 1);
}

void ArmThumbnailBounds() {
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KIVO_UNDER_ADDRESS_SANITIZER 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define KIVO_UNDER_ADDRESS_SANITIZER 1
#endif
#if !defined(KIVO_UNDER_ADDRESS_SANITIZER)
  // AddressSanitizer maps terabytes of shadow memory up front: no bound on the address space
  // can hold there.
  rlimit limit{};
  if (getrlimit(RLIMIT_AS, &limit) == 0) {
    const rlim_t wanted = static_cast<rlim_t>(MappedBytes() + ThumbnailAddressSpace);
    if (limit.rlim_cur == RLIM_INFINITY || limit.rlim_cur > wanted) {
      limit.rlim_cur = wanted;
      setrlimit(RLIMIT_AS, &limit);
    }
  }
#endif
  struct sigaction action {};
  action.sa_handler = OnTimeUsed;
  sigemptyset(&action.sa_mask);
  sigaction(SIGPROF, &action, nullptr);
  sigaction(SIGALRM, &action, nullptr);
  SetTimer(ITIMER_PROF, ThumbnailCpuSeconds);
  SetTimer(ITIMER_REAL, ThumbnailWallSeconds);
}

void DisarmThumbnailTimers() {
  SetTimer(ITIMER_PROF, 0);
  SetTimer(ITIMER_REAL, 0);
}

void WriteFileInPlace(const std::string& path, const std::string& bytes) {
  bool made = true;
  int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) throw FileWriteError("cannot write " + path + ": " + std::strerror(errno));
  std::size_t done = 0;
  int failure = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (failure != 0) {
    // Half a picture is worse than none: a reader would take it for the thumbnail.
    if (ftruncate(fd, 0) != 0) {
    }
    close(fd);
    if (made) unlink(path.c_str());
    throw FileWriteError("cannot write " + path + ": " + std::strerror(failure));
  }
  if (close(fd) != 0) {
    const int closeError = errno;
    if (made) unlink(path.c_str());
    throw FileWriteError("cannot write " + path + ": " + std::strerror(closeError));
  }
}

}  // namespace kivo::cli
