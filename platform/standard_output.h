#pragma once
// Standard output as a program's output file: whether it is open or a terminal, writing all of
// some bytes to it, and a file in memory that stands for it until a command has finished.

#include <string>
#include <string_view>

namespace kivo {

bool StandardOutputIsOpen();
bool StandardOutputIsTerminal();

// Writes every byte to standard output, going on after interruptions; 0, or the errno value
// that stopped it.
int WriteAllToStandardOutput(std::string_view bytes);

// A file with no name and no folder, in memory (memfd), that writers reach through the path
// /proc/self/fd/N; nothing of it outlives the process.
class MemoryFile {
 public:
  // Throws std::system_error when the system gives no such file.
  MemoryFile();
  ~MemoryFile();
  MemoryFile(const MemoryFile&) = delete;
  MemoryFile& operator=(const MemoryFile&) = delete;

  const std::string& Path() const { return path_; }
  // Copies the whole file to standard output; 0, or the errno value that stopped it.
  int CopyToStandardOutput() const;

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace kivo
