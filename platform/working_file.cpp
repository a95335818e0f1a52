// Names, creation, linking and clean-up of the named working files beside a target.

#include "platform/working_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>

namespace kivo {
namespace {

constexpr std::string_view Letters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::string_view Marker = ".kivo-";
constexpr std::string_view End = ".tmp";
constexpr std::size_t RandomLength = 8;
constexpr std::size_t CheckLength = 4;
// A file name has at most 255 bytes; a long target's name is cut in the working file's name
// (the check still covers all of it).
constexpr std::size_t MaxShownTarget =
    255 - 1 - Marker.size() - RandomLength - CheckLength - End.size();

std::string Check(std::string_view target, std::string_view random) {
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a
  auto add = [&](char c) {
    hash ^= static_cast<unsigned char>(c);
    hash *= 1099511628211ull;
  };
  for (char c : target) add(c);
  add('\0');
  for (char c : random) add(c);
  std::string check;
  for (std::size_t i = 0; i < CheckLength; ++i) {
    check.push_back(Letters[hash % Letters.size()]);
    hash /= Letters.size();
  }
  return check;
}

// Tries names until one is free; `make` returns 0 or an errno.
template <typename Make>
std::string FirstFreeName(std::string_view target, Make make) {
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string name = WorkingFileName(target, RandomWorkingPart());
    int error = make(name);
    if (error == 0) return name;
    if (error != EEXIST) {
      errno = error;
      return {};
    }
  }
  errno = EEXIST;
  return {};
}

}  // namespace

std::string WorkingFileName(std::string_view target, std::string_view random) {
  std::string name = ".";
  name += target.substr(0, MaxShownTarget);
  name += Marker;
  name += random;
  name += Check(target, random);
  name += End;
  return name;
}

bool IsWorkingFileName(std::string_view name, std::string_view target) {
  std::size_t prefix = 1 + std::min(target.size(), MaxShownTarget) + Marker.size();
  if (name.size() != prefix + RandomLength + CheckLength + End.size()) return false;
  std::string_view random = name.substr(prefix, RandomLength);
  for (char c : random) {
    if (Letters.find(c) == std::string_view::npos) return false;
  }
  return name == WorkingFileName(target, random);
}

std::string RandomWorkingPart() {
  unsigned char bytes[RandomLength];
  std::size_t got = 0;
  while (got < RandomLength) {
    ssize_t n = getrandom(bytes + got, RandomLength - got, 0);
    if (n > 0) got += static_cast<std::size_t>(n);
    if (n < 0 && errno != EINTR) break;
  }
  // Without the system's random bytes, time and process still keep two writers apart, and
  // the exclusive creation keeps them from sharing a name.
  std::uint64_t fallback = static_cast<std::uint64_t>(::getpid()) * 0x9E3779B97F4A7C15ull ^
                           static_cast<std::uint64_t>(::time(nullptr));
  std::string random;
  for (std::size_t i = 0; i < RandomLength; ++i) {
    unsigned value = i < got ? bytes[i] : static_cast<unsigned>((fallback >> (8 * i)) & 0xff);
    random.push_back(Letters[value % Letters.size()]);
  }
  return random;
}

std::string LinkWorkingFile(int fd, int folderFd, std::string_view target) {
  std::string byProc = "/proc/self/fd/" + std::to_string(fd);
  return FirstFreeName(target, [&](const std::string& name) {
    // Linking an open file by descriptor needs a privilege; through /proc any writer may.
    if (::linkat(fd, "", folderFd, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
    if (errno == EEXIST) return EEXIST;
    if (::linkat(AT_FDCWD, byProc.c_str(), folderFd, name.c_str(), AT_SYMLINK_FOLLOW) == 0)
      return 0;
    return errno;
  });
}

NamedWorkingFile CreateNamedWorkingFile(int folderFd, std::string_view target, mode_t mode) {
  NamedWorkingFile file;
  for (;;) {
    int fd = -1;
    file.Name = FirstFreeName(target, [&](const std::string& name) {
      fd = ::openat(folderFd, name.c_str(),
                    O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, mode);
      return fd >= 0 ? 0 : errno;
    });
    if (fd < 0) return file;
    // Where the file system has no locks, no cleaner can lock and remove the file either.
    if (::flock(fd, LOCK_EX) != 0) {
      file.Fd = fd;
      return file;
    }
    // A cleaner may have seen the file in the moment before it was locked and removed it;
    // then it has no name any more and another is taken.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_nlink > 0) {
      file.Fd = fd;
      return file;
    }
    ::close(fd);
  }
}

void RemoveAbandonedWorkingFiles(int folderFd, std::string_view target) {
  int listing = ::openat(folderFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (listing < 0) return;
  DIR* folder = ::fdopendir(listing);
  if (folder == nullptr) {
    ::close(listing);
    return;
  }
  while (const dirent* entry = ::readdir(folder)) {
    const char* name = entry->d_name;
    if (!IsWorkingFileName(name, target)) continue;
    struct stat named {};
    if (::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(named.st_mode))
      continue;
    int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) continue;
    // Removed only while this cleaner holds the lock, and only the very file it locked.
    struct stat held {
    }, still{};
    if (::fstat(fd, &held) == 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
        ::fstatat(folderFd, name, &still, AT_SYMLINK_NOFOLLOW) == 0 &&
        still.st_dev == held.st_dev && still.st_ino == held.st_ino) {
      ::unlinkat(folderFd, name, 0);
    }
    ::close(fd);
  }
  ::closedir(folder);
}

}  // namespace kivo
