// The output of a t3g command: its name checked against the command's format, and standard
// output through a file in memory.

#include "cli/command_output.h"

#include <cstring>
#include <optional>
#include <system_error>

#include "cli/command_errors.h"
#include "platform/standard_output.h"
#include "scene/ascii_case.h"
#include "scene/atomic_file.h"

namespace kivo::cli {
namespace {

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

// A message about the file in memory names standard output instead.
std::string Shown(const MemoryFile& file, std::string message) {
  const std::string& path = file.Path();
  for (std::size_t at = message.find(path); at != std::string::npos; at = message.find(path, at))
    message.replace(at, path.size(), "standard output");
  return message;
}

}  // namespace

void RequireOutputName(const std::string& path, const OutputFormat& format) {
  if (IsStandardOutput(path)) {
    // Closed, its number would go to the next file opened: the file in memory would be copied
    // into itself.
    if (!StandardOutputIsOpen()) throw UsageError("-o -: standard output is closed");
    if (format.Binary && StandardOutputIsTerminal()) {
      throw UsageError(std::string(format.What) +
                       " is not written to a terminal (redirect standard output, or give -o "
                       "a file name)");
    }
    return;
  }
  for (std::string_view extension : format.Extensions)
    if (!extension.empty() && EndsWithIgnoringCase(path, extension)) return;
  throw UsageError("the output must end in " + Listed(format) +
                   " (or be - for standard output), not '" + path + "'");
}

void WriteOutput(const std::string& path, const std::function<void(const std::string&)>& write) {
  if (!IsStandardOutput(path)) {
    write(path);
    return;
  }
  std::optional<MemoryFile> file;
  try {
    file.emplace();
  } catch (const std::system_error& e) {
    FailStandardOutput(e.code().value());
  }
  try {
    write(file->Path());
  } catch (const Error& e) {
    const std::string shown = Shown(*file, e.what());
    if (shown == e.what()) throw;
    throw CommandError(shown);
  }
  if (int error = file->CopyToStandardOutput()) FailStandardOutput(error);
}

void WriteToStandardOutput(std::string_view bytes) {
  if (int error = WriteAllToStandardOutput(bytes)) FailStandardOutput(error);
}

}  // namespace kivo::cli
