#include "scene/atomic_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <random>
#include <string_view>

namespace kivo {
namespace {

namespace fs = std::filesystem;

// The directory that holds `path` ("." for a bare name).
std::string DirectoryOf(const std::string& path) {
  fs::path parent = fs::path(path).parent_path();
  return parent.empty() ? std::string(".") : parent.string();
}

std::string RandomSuffix() {
  static std::mt19937_64 generator{std::random_device{}()};
  static constexpr char Letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  std::uint64_t bits = generator();
  for (int i = 0; i < 10; ++i) {
    suffix.push_back(Letters[bits % 36]);
    bits /= 36;
  }
  return suffix;
}

// A symbolic link to an existing file stands for that file.
std::string FollowLinks(const std::string& path) {
  std::error_code error;
  if (!fs::is_symlink(path, error)) return path;
  fs::path resolved = fs::canonical(path, error);
  return error ? path : resolved.string();
}

// Working files are named ".TARGET.PID-RANDOM.tmp": hidden, next to their target, and marked
// with the process that writes them.
std::string TemporaryPrefix(const fs::path& base) { return "." + base.string() + "."; }
constexpr std::string_view TemporaryEnd = ".tmp";

// A process killed while it saved could not remove its working file. Remove those of this
// target whose process no longer runs; a working file of a live process is never touched.
// (Processes are those of this machine: a folder shared with another machine is not cleaned.)
void RemoveLeftoverTemporaries(const std::string& directory, const fs::path& base) {
  const std::string prefix = TemporaryPrefix(base);
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(directory, error)) {
    std::string name = entry.path().filename().string();
    if (name.size() <= prefix.size() + TemporaryEnd.size() ||
        name.compare(0, prefix.size(), prefix) != 0 || !name.ends_with(TemporaryEnd)) {
      continue;
    }
    std::string_view middle(name.data() + prefix.size(),
                            name.size() - prefix.size() - TemporaryEnd.size());
    std::size_t dash = middle.find('-');
    if (dash == 0 || dash == std::string_view::npos || dash > 9) continue;
    pid_t pid = 0;
    bool digits = true;
    for (char c : middle.substr(0, dash)) {
      digits = digits && c >= '0' && c <= '9';
      pid = pid * 10 + (c - '0');
    }
    if (!digits || pid <= 0 || pid == ::getpid()) continue;
    if (::kill(pid, 0) == 0 || errno != ESRCH) continue;  // still running, or not ours to know
    ::unlink(entry.path().c_str());
  }
}

}  // namespace

AtomicFileWriter::AtomicFileWriter(const std::string& targetPath)
    : target_(FollowLinks(targetPath)), shownPath_(targetPath) {
  struct stat existing {};
  bool exists = ::stat(target_.c_str(), &existing) == 0;
  if (exists) {
    if (S_ISDIR(existing.st_mode)) Fail(shownPath_, EISDIR);
    // Ask the system whether the file could be written in place; opening without truncation
    // changes nothing, and non-blocking keeps a FIFO from hanging the save.
    int probe = ::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (probe < 0 && errno != ENXIO) Fail(shownPath_, errno);
    if (probe >= 0) ::close(probe);
    if (!S_ISREG(existing.st_mode))
      Fail(shownPath_, EINVAL);  // a device or FIFO is no file to replace
  }

  fs::path base = fs::path(target_).filename();
  std::string directory = DirectoryOf(target_);
  RemoveLeftoverTemporaries(directory, base);
  for (int attempt = 0; attempt < 100; ++attempt) {
    std::string candidate =
        (fs::path(directory) / (TemporaryPrefix(base) + std::to_string(::getpid()) + "-" +
                                RandomSuffix() + std::string(TemporaryEnd)))
            .string();
    // 0666 less the umask, as a newly created file gets; a replaced file keeps its own mode.
    fd_ = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd_ >= 0) {
      temporary_ = candidate;
      break;
    }
    if (errno != EEXIST) Fail(shownPath_, errno);
  }
  if (fd_ < 0) Fail(shownPath_, EEXIST);
  if (exists && ::fchmod(fd_, existing.st_mode & 07777) != 0) Fail(shownPath_, errno);
}

AtomicFileWriter::~AtomicFileWriter() {
  if (!committed_) Discard();
}

void AtomicFileWriter::Discard() {
  if (fd_ >= 0) {
    ::close(fd_);
    fd_ = -1;
  }
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

void AtomicFileWriter::Fail(const std::string& path, int error) {
  std::string text = path + ": " + std::strerror(error);
  Discard();
  throw FileWriteError(text);
}

void AtomicFileWriter::Write(std::string_view bytes) {
  if (fd_ < 0) throw FileWriteError(shownPath_ + ": the file is closed");
  while (!bytes.empty()) {
    ssize_t written = ::write(fd_, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      Fail(shownPath_, errno);
    }
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

void AtomicFileWriter::Commit() {
  if (fd_ < 0) throw FileWriteError(shownPath_ + ": the file is closed");
  if (::fsync(fd_) != 0) Fail(shownPath_, errno);
  int fd = fd_;
  fd_ = -1;
  if (::close(fd) != 0) Fail(shownPath_, errno);
  if (::rename(temporary_.c_str(), target_.c_str()) != 0) Fail(shownPath_, errno);
  temporary_.clear();
  committed_ = true;
  // Make the rename itself durable; a failure here cannot undo the save, so it is not reported.
  int directory = ::open(DirectoryOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (directory >= 0) {
    ::fsync(directory);
    ::close(directory);
  }
}

}  // namespace kivo
