#pragma once
// The options of a t3g command as rows, and the one reading of a command's arguments by them.
// The reading is glibc's getopt_long: "--name=VALUE", "-oOUT" and unique abbreviations of long
// names work, files may stand between the options, "--" ends them.

#include <span>
#include <string>
#include <vector>

namespace kivo::cli {

// The arguments after the command's name.
using Arguments = std::vector<std::string>;

struct SceneJob;

// One option of a command. Take gets the option's name as the user wrote it ("-o",
// "--rotate-x"; for messages) and its value (empty for an option without one), and puts it into
// the job; a bad value throws UsageError.
struct CommandOption {
  const char* LongName;  // without the dashes
  char ShortName;        // 0 for none
  bool TakesValue;
  void (*Take)(const std::string& name, const std::string& value, SceneJob& job);
};

// Reads the arguments by the options given and --help (-h), which every command takes: each
// option's Take in the order written, the files in order between them. Returns the files. At
// --help it stops, sets job.HelpRequested and returns what it has. A mistake throws UsageError
// ("unknown option '--spin'", "--rotate-x needs a value", "--fit takes no value").
std::vector<std::string> ParseOptions(const Arguments& args, std::span<const CommandOption> options,
                                      SceneJob& job);

}  // namespace kivo::cli
