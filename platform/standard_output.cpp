// Standard output as a program's output file, and the file in memory that stands for it.

#include "platform/standard_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace kivo {

// Reading the descriptor's flags moves no data and fails when descriptor 1 is closed.
bool StandardOutputIsOpen() { return fcntl(STDOUT_FILENO, F_GETFD) >= 0; }

bool StandardOutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

int WriteAllToStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    // A write that takes nothing leaves `bytes` unshortened, so retrying could loop forever; it
    // ends as an I/O error.
    if (n == 0) return EIO;
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
  return 0;
}

MemoryFile::MemoryFile() {
  fd_ = memfd_create("t3g-output", MFD_CLOEXEC);
  if (fd_ < 0) throw std::system_error(errno, std::generic_category());
  // Resolves to this file only within this process and while fd_ stays open.
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

MemoryFile::~MemoryFile() { close(fd_); }

int MemoryFile::CopyToStandardOutput() const {
  char buffer[64 * 1024];
  for (off_t at = 0;;) {
    // Reads at `at`, whatever the descriptor's own offset, so each call copies from byte 0: 100000
    // bytes go as 65536, then 34464, then a read of 0 ends it.
    const ssize_t n = pread(fd_, buffer, sizeof buffer, at);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return errno;
    if (n == 0) return 0;
    if (int error = WriteAllToStandardOutput(std::string_view(buffer, std::size_t(n))))
      return error;
    at += n;
  }
}

}  // namespace kivo
