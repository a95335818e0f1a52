// Unnamed files (O_TMPFILE) and the named fallback where a file system has none.

#include "platform/unnamed_file.h"

#include "platform/working_file.h"

#include <fcntl.h>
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
    // A named file, locked from its creation to its removal a moment later. A process killed in
    // that moment leaves it unlocked, and so the next scratch file of the stem removes it, by
    // the rule of the working files beside a saved file.
    int folderFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folderFd >= 0) {
      RemoveAbandonedWorkingFiles(folderFd, stem);
      NamedWorkingFile file = CreateNamedWorkingFile(folderFd, stem, 0600);
      int error = errno;
      if (file.Fd >= 0) ::unlinkat(folderFd, file.Name.c_str(), 0);
      ::close(folderFd);
      fd_ = file.Fd;
      errno = error;
    }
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
