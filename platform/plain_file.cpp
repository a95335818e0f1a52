// Opening and rewriting plain files with open(2) and write(2).

#include "platform/plain_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace kivo {

bool CanOpen(const std::string& path, Access access) {
  int fd = ::open(path.c_str(), (access == Access::Reading ? O_RDONLY : O_RDWR) | O_CLOEXEC);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

OpenedForReading OpenForReading(const std::string& path) {
  OpenedForReading opened;
  int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    opened.Error = errno;
    return opened;
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    opened.Error = errno;
    ::close(fd);
    return opened;
  }
  if (S_ISDIR(status.st_mode)) {
    opened.Error = EISDIR;  // it opens, but is no file to read
    ::close(fd);
    return opened;
  }
  if (!S_ISREG(status.st_mode)) {
    opened.NotRegular = true;
    ::close(fd);
    return opened;
  }
  int flags = ::fcntl(fd, F_GETFL);
  if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
  opened.File = ::fdopen(fd, "rb");
  if (opened.File == nullptr) {
    opened.Error = errno;
    ::close(fd);
  }
  return opened;
}

int RewriteFileInPlace(const std::string& path, std::string_view bytes) {
  bool made = true;
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0666);
  if (fd < 0 && errno == EEXIST) {
    made = false;
    fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd < 0) return errno;
  std::size_t done = 0;
  int failure = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      failure = n < 0 ? errno : ENOSPC;
      break;
    }
    done += static_cast<std::size_t>(n);
  }
  if (failure != 0) {
    // Half a file is worse than none: a reader would take it for the whole. Where even the
    // truncation fails, the removal below (or the reported error) is all that is left to do.
    if (::ftruncate(fd, 0) != 0) {
    }
    ::close(fd);
    if (made) ::unlink(path.c_str());
    return failure;
  }
  if (::close(fd) != 0) {
    const int closeError = errno;
    if (made) ::unlink(path.c_str());
    return closeError;
  }
  return 0;
}

}  // namespace kivo
