#pragma once
// Where a t3g command writes its one output, as -o names it: a file whose name ends in one of
// the extensions of the command's format (in any case: "cube.T3G" as well as "cube.t3g"), or,
// for "-", standard output, as Unix tools do. Text goes to standard output wherever it leads;
// binary bytes (a PNG picture, a binary glTF) never to a terminal.

#include <array>
#include <functional>
#include <string>
#include <string_view>

namespace kivo::cli {

// The name of standard output as an output: "-o -".
inline constexpr std::string_view StandardOutputName = "-";

// The names a command's output may have and whether "-" may lead to a terminal.
struct OutputFormat {
  std::array<std::string_view, 2> Extensions;  // with the dot, in lower case; "" for none
  const char* What;                            // "a PNG picture", for messages
  bool Binary;
};

inline bool IsStandardOutput(const std::string& path) { return path == StandardOutputName; }

// Refuses, with UsageError, an output named with none of the format's extensions (a PNG
// written as "x.jpg" would be taken for a JPEG), and binary bytes for "-" when standard output
// is a terminal.
void RequireOutputName(const std::string& path, const OutputFormat& format);

// Lets `write` make the output at the path it is given: OUT itself, or for "-" a file in memory
// whose bytes go to standard output once `write` has returned, so that a command that fails
// writes nothing there. Errors about the file in memory name standard output.
void WriteOutput(const std::string& path, const std::function<void(const std::string&)>& write);

// Writes all of the bytes to standard output; FileWriteError says why it could not.
void WriteToStandardOutput(std::string_view bytes);

}  // namespace kivo::cli
