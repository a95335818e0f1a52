// The output of a t3g command: its name checked against the command's format, and standard
// output through a file in memory.

#include "cli/command_output.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/command_errors.h"
#include "scene/atomic_file.h"

namespace kivo::cli {
namespace {

bool EndsWithLowered(std::string_view text, std::string_view end) {
  if (text.size() < end.size()) return false;
  text.remove_prefix(text.size() - end.size());
  for (std::size_t i = 0; i < end.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c) != end[i]) return false;
  }
  return true;
}

std::string Listed(const OutputFormat& format) {
  std::string list;
  for (std::string_view extension : format.Extensions) {
    if (extension.empty()) continue;
    if (!list.empty()) list += " or ";
    list += extension;
  }
  return list;
}

[[noreturn]] void FailStandardOutput(int error) {
  throw FileWriteError(std::string("cannot write standard output: ") + std::strerror(error));
}

// The file in memory that stands for standard output: it has no name and no folder, so nothing
// of it outlives the process, and every writer writes it in place through /proc/self/fd.
class MemoryFile {
 public:
  MemoryFile() {
    fd_ = memfd_create("t3g-output", MFD_CLOEXEC);
    if (fd_ < 0) FailStandardOutput(errno);
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~MemoryFile() { close(fd_); }
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const std::string& Path() const { return path_; }

  void CopyToStandardOutput() const {
    char buffer[64 * 1024];
    for (off_t at = 0;;) {
      const ssize_t n = pread(fd_, buffer, sizeof buffer, at);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) FailStandardOutput(errno);
      if (n == 0) return;
      WriteToStandardOutput(std::string_view(buffer, static_cast<std::size_t>(n)));
      at += n;
    }
  }

  // A message about the file in memory names standard output instead.
  std::string Shown(std::string message) const {
    for (std::size_t at = message.find(path_); at != std::string::npos;
         at = message.find(path_, at)) {
      message.replace(at, path_.size(), "standard output");
    }
    return message;
  }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace

void RequireOutputName(const std::string& path, const OutputFormat& format) {
  if (IsStandardOutput(path)) {
    // Closed, its number would go to the next file opened: the file in memory would be copied
    // into itself.
    if (fcntl(STDOUT_FILENO, F_GETFD) < 0) throw UsageError("-o -: standard output is closed");
    if (format.Binary && isatty(STDOUT_FILENO)) {
      throw UsageError(std::string(format.What) +
                       " is not written to a terminal (redirect standard output, or give -o "
                       "a file name)");
    }
    return;
  }
  for (std::string_view extension : format.Extensions)
    if (!extension.empty() && EndsWithLowered(path, extension)) return;
  throw UsageError("the output must end in " + Listed(format) +
                   " (or be - for standard output), not '" + path + "'");
}

void WriteOutput(const std::string& path, const std::function<void(const std::string&)>& write) {
  if (!IsStandardOutput(path)) {
    write(path);
    return;
  }
  MemoryFile file;
  try {
    write(file.Path());
  } catch (const Error& e) {
    const std::string shown = file.Shown(e.what());
    if (shown == e.what()) throw;
    throw CommandError(shown);
  }
  file.CopyToStandardOutput();
}

void WriteToStandardOutput(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) FailStandardOutput(errno);
    if (n == 0) FailStandardOutput(EIO);
    bytes.remove_prefix(static_cast<std::size_t>(n));
  }
}

}  // namespace kivo::cli
