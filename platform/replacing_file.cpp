// Replacing a file whole by the system's calls: openat, O_TMPFILE, flock, linkat, renameat.

#include "platform/replacing_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "platform/unnamed_file.h"
#include "platform/working_file.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

// More links in a row than this is a loop, as for the kernel.
constexpr int MaxLinks = 40;

// The folder part of a path ("." for a bare name) and the name in it ("." for a path that
// ends in a slash, which names a folder).
std::string FolderOf(const std::string& path) {
  fs::path folder = fs::path(path).parent_path();
  return folder.empty() ? std::string(".") : folder.string();
}
std::string NameOf(const std::string& path) {
  std::string name = fs::path(path).filename().string();
  return name.empty() ? std::string(".") : name;
}

// A folder to work in by descriptor, so that every step acts on the folder that was checked.
// Readable where it may be (to list and sync it), else for path use only.
int OpenFolder(int at, const std::string& folder) {
  int fd = ::openat(at, folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES)
    fd = ::openat(at, folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  return fd;
}

// The kernel's rule for following a link that lies in a sticky folder others may write
// (fs.protected_symlinks): only the link's owner or the folder's owner may have it followed.
// Applied whether or not the system has the rule on, since the rename onto the link's
// destination would otherwise bypass it where it is on.
bool MayFollow(const struct stat& link, const struct stat& folder) {
  bool shared = (folder.st_mode & (S_ISVTX | S_IWOTH)) == (S_ISVTX | S_IWOTH);
  return !shared || link.st_uid == ::geteuid() || link.st_uid == folder.st_uid;
}

// Whether a failed fchmod or fchown says that the file system keeps no modes or owners (or none
// this process may set), rather than that the file cannot be written.
bool LacksModesOrOwners(int error) {
  return error == ENOSYS || error == EOPNOTSUPP || error == ENOTSUP || error == EPERM;
}

// Whether a failed linkat says that the file system cannot give an open file a name (FAT has no
// hard links), rather than that the folder may not be written.
bool LacksLinks(int error) { return error == EPERM || error == ENOSYS || error == EOPNOTSUPP; }

// A path to a file by one of this process's descriptors.
bool NamesAnOpenFile(std::string_view path) {
  return path.starts_with("/proc/self/fd/") || path.starts_with("/dev/fd/");
}

}  // namespace

ReplacingFile::ReplacingFile(const std::string& targetPath, bool synced)
    : shownPath_(targetPath), target_(targetPath), synced_(synced) {
  // What the path finally opens, as the kernel follows it: only a regular file is replaced.
  struct stat existing {};
  if (::stat(targetPath.c_str(), &existing) == 0) {
    if (S_ISDIR(existing.st_mode)) Fail(EISDIR);
    if (S_ISREG(existing.st_mode) && existing.st_nlink == 0 && NamesAnOpenFile(targetPath)) {
      fd_ = ::open(targetPath.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC | O_NOCTTY);
      if (fd_ < 0) Fail(errno);
      inPlace_ = true;
      return;
    }
    if (!S_ISREG(existing.st_mode)) {
      // Ask the system whether it could be written; non-blocking keeps a FIFO from hanging.
      int probe = ::open(targetPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
      if (probe < 0 && errno != ENXIO) Fail(errno);
      if (probe >= 0) ::close(probe);
      Fail(EINVAL);  // a device or FIFO is no file to replace
    }
  }

  FollowLinks();
  bool exists = ::fstatat(folder_, name_.c_str(), &existing, AT_SYMLINK_NOFOLLOW) == 0;
  if (!exists && errno != ENOENT) Fail(errno);
  if (exists) {
    if (S_ISDIR(existing.st_mode)) Fail(EISDIR);
    // Opening without truncation changes nothing; it asks whether writing in place is allowed.
    int probe =
        ::openat(folder_, name_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY);
    if (probe < 0) Fail(errno);
    ::close(probe);
    if (!S_ISREG(existing.st_mode)) Fail(EINVAL);
  }

  RemoveAbandonedWorkingFiles(folder_, name_);
  // Never readable by more than the file it replaces, not even for a moment.
  mode_t mode = exists ? (existing.st_mode & 0666) : 0666;
  // An unnamed file is named at the commit through /proc/self/fd, which must be there.
  bool canLink = ::access("/proc/self/fd", X_OK) == 0;
  int unnamedError = EOPNOTSUPP;
  if (canLink) {
    fd_ = OpenUnnamedFile(folder_, ".", mode, Naming::MayBeNamed);
    unnamedError = errno;
    // Locked before it ever has a name, so that no cleaner takes it for abandoned.
    if (fd_ >= 0) ::flock(fd_, LOCK_EX);
  }
  if (fd_ < 0) {
    if (!FileSystemLacksUnnamedFiles(unnamedError)) Fail(unnamedError);
    NamedWorkingFile file = CreateNamedWorkingFile(folder_, name_, mode);
    if (file.Fd < 0) Fail(errno);
    fd_ = file.Fd;
    temporaryName_ = file.Name;
    temporary_ = (fs::path(FolderOf(target_)) / file.Name).string();
  }
  if (exists) {
    // Owner and group first: changing them clears the set-user and set-group bits. Where the
    // process may not give the file away, it keeps the group if it can, else the file is its.
    if (::fchown(fd_, existing.st_uid, existing.st_gid) != 0 &&
        ::fchown(fd_, static_cast<uid_t>(-1), existing.st_gid) != 0) {
      // Neither: the new file keeps the process's own owner and group.
    }
    // A file system without modes (FAT, many FUSE ones) keeps none to carry over: the new file
    // gets what that file system gives every file, as the old one had.
    if (::fchmod(fd_, existing.st_mode & 07777) != 0 && !LacksModesOrOwners(errno)) Fail(errno);
  }
}

// Walks the chain of symbolic links of the last part of the path one link at a time, opening
// each link's folder, so that the rule for links in shared folders is checked at each one; the
// folders on the way are resolved by the kernel with its own rules.
void ReplacingFile::FollowLinks() {
  std::string path = shownPath_;  // relative to the current directory, or to folder_
  bool fromFolder = false;
  for (int links = 0;; ++links) {
    int folder = OpenFolder(fromFolder ? folder_ : AT_FDCWD, FolderOf(path));
    int error = errno;
    if (folder_ >= 0) ::close(folder_);
    folder_ = folder;
    if (folder < 0) Fail(error);
    name_ = NameOf(path);
    struct stat link {};
    if (::fstatat(folder_, name_.c_str(), &link, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISLNK(link.st_mode))
      return;  // the file itself, or a new one
    if (links == MaxLinks) Fail(ELOOP);
    struct stat folderStatus {};
    if (::fstat(folder_, &folderStatus) != 0) Fail(errno);
    if (!MayFollow(link, folderStatus)) Fail(EACCES);
    std::string text(static_cast<std::size_t>(link.st_size) + 1, '\0');
    ssize_t length = ::readlinkat(folder_, name_.c_str(), text.data(), text.size());
    if (length < 0) Fail(errno);
    if (static_cast<std::size_t>(length) >= text.size()) Fail(ENAMETOOLONG);  // grew meanwhile
    text.resize(static_cast<std::size_t>(length));
    if (text.empty()) Fail(ENOENT);
    // A relative link is read from the link's folder.
    fromFolder = text.front() != '/';
    target_ = fromFolder ? (fs::path(FolderOf(target_)) / text).string() : text;
    path = text;
  }
}

ReplacingFile::~ReplacingFile() {
  if (!committed_) Discard();
}

void ReplacingFile::Discard() {
  if (!temporaryName_.empty()) {
    ::unlinkat(folder_, temporaryName_.c_str(), 0);
    temporaryName_.clear();
    temporary_.clear();
  }
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (folder_ >= 0) {
    ::close(folder_);
    folder_ = -1;
  }
}

void ReplacingFile::Fail(int error) {
  Discard();
  throw std::system_error(error, std::generic_category());
}

void ReplacingFile::Write(std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

// An unnamed file where the file system cannot link it into a folder: its bytes go into a named
// working file, made as the unnamed one was, which then takes its place.
void ReplacingFile::CopyToNamedWorkingFile() {
  struct stat made {};
  if (::fstat(fd_, &made) != 0) Fail(errno);
  NamedWorkingFile file = CreateNamedWorkingFile(folder_, name_, made.st_mode & 0666);
  if (file.Fd < 0) Fail(errno);
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } unnamed{fd_};
  fd_ = file.Fd;
  temporaryName_ = file.Name;  // from here a failure removes it
  if (::fchown(fd_, made.st_uid, made.st_gid) != 0 &&
      ::fchown(fd_, static_cast<uid_t>(-1), made.st_gid) != 0) {
    // As for the unnamed file: it keeps the process's own owner and group.
  }
  if (::fchmod(fd_, made.st_mode & 07777) != 0 && !LacksModesOrOwners(errno)) Fail(errno);
  char buffer[1 << 16];
  for (off_t at = 0;;) {
    ssize_t got = ::pread(unnamed.fd, buffer, sizeof buffer, at);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail(errno);
    if (got == 0) break;
    Write(std::string_view(buffer, static_cast<std::size_t>(got)));
    at += got;
  }
  if (synced_ && ::fsync(fd_) != 0) Fail(errno);
}

void ReplacingFile::Commit() {
  if (inPlace_) {
    int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0) Fail(errno);
    committed_ = true;
    return;
  }
  if (synced_ && ::fsync(fd_) != 0) Fail(errno);
  if (temporaryName_.empty()) {
    temporaryName_ = LinkWorkingFile(fd_, folder_, name_);
    if (temporaryName_.empty()) {
      if (!LacksLinks(errno)) Fail(errno);
      CopyToNamedWorkingFile();
    }
    temporary_ = (fs::path(FolderOf(target_)) / temporaryName_).string();
  }
  // The lock stays on a second descriptor until the rename, so that the named working file is
  // never free for a cleaner; closing the first still reports a late write error.
  int lock = ::dup(fd_);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) {
    int error = errno;
    if (lock >= 0) ::close(lock);
    Fail(error);
  }
  if (::renameat(folder_, temporaryName_.c_str(), folder_, name_.c_str()) != 0) {
    int error = errno;
    if (lock >= 0) ::close(lock);
    Fail(error);
  }
  if (lock >= 0) ::close(lock);
  temporaryName_.clear();
  temporary_.clear();
  committed_ = true;
  // Make the rename itself durable; a failure here cannot undo the save, so it is not reported.
  if (synced_) ::fsync(folder_);
  ::close(folder_);
  folder_ = -1;
}

}  // namespace kivo
