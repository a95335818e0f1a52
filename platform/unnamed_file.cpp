// Unnamed files (O_TMPFILE) and the named fallback where a file system has none.

#include "platform/unnamed_file.h"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>

namespace kivo {

int OpenUnnamedFile(int folderFd, const std::string& path, mode_t mode, Naming naming) {
  // O_EXCL keeps a file that is never to be named from being linked into a folder later.
  int flags = O_TMPFILE | O_RDWR | O_CLOEXEC | (naming == Naming::NeverNamed ? O_EXCL : 0);
  return ::openat(folderFd, path.c_str(), flags, mode);
}

bool FileSystemLacksUnnamedFiles(int error) {
  return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

ScratchFile::ScratchFile(const std::string& folder, const std::string& stem) {
  fd_ = OpenUnnamedFile(AT_FDCWD, folder, 0600, Naming::NeverNamed);
  if (fd_ < 0 && FileSystemLacksUnnamedFiles(errno)) {
    std::string pattern = folder + "/" + stem + "-XXXXXX";
    fd_ = ::mkostemp(pattern.data(), O_CLOEXEC);
    if (fd_ >= 0) ::unlink(pattern.c_str());
  }
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  path_ = "/proc/self/fd/" + std::to_string(fd_);
}

ScratchFile::~ScratchFile() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace kivo
