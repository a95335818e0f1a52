// Where the running program's own file is: Linux tells it through /proc/self/exe.

#include "platform/program_path.h"

#include <unistd.h>

namespace kivo {

std::string ProgramFolder() {
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  if (length <= 0 || std::size_t(length) >= self.size()) return {};
  self.resize(std::size_t(length));
  const std::size_t slash = self.find_last_of('/');
  return slash == std::string::npos ? std::string() : self.substr(0, slash);
}

}  // namespace kivo
