#pragma once
// The t3g commands as one table. Each row is one command: its name, its lines of help, the form
// of its arguments, its own options and the function that does its work. One runner reads the
// arguments by the row, prints the help, and reports whatever the work raises; the work loads
// the scene through its CommandRun when it is ready for it.
//
// A new command is one more row in cli/command_table.cpp, its help text and its function in a
// file of its own (cli/NAME_command.cpp) declared below, and its words in the bash completion
// (packaging/completion/t3g) and the man page (packaging/man/t3g.1).

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>

#include "cli/command_options.h"
#include "cli/exit_status.h"
#include "cli/scene_job.h"
#include "scene/scene_table.h"

namespace kivo::cli {

// One run of a command, given to its function: the job read from the arguments, and the load
// every command shares.
class CommandRun {
 public:
  CommandRun(const SceneJob& job, std::string commandName);

  const SceneJob& Job() const { return job_; }
  // The job's files loaded and its operations applied, on the first call (load messages on
  // standard error); an operation that was refused throws CommandError.
  Scene& LoadScene();
  // Done, or LoadMessage when a load message was shown.
  ExitStatus LoadStatus() const { return loadStatus_; }
  // A note on standard error after the command's name ("t3g gltf: left out 2 primitive(s)
  // ..."); the command goes on.
  void Say(std::string_view text) const;

 private:
  const SceneJob& job_;
  std::string commandName_;
  Scene scene_;
  bool loaded_ = false;
  ExitStatus loadStatus_ = ExitStatus::Done;
};

struct CommandRow {
  const char* Name;
  // The command's lines of `t3g --help`, the first its usage; also its own `t3g NAME --help`.
  const char* Help;
  JobForm Form;
  std::span<const CommandOption> Options;  // its own, besides those of the form
  // The work. A mistake in the job throws UsageError, a failure any kivo::Error; the status
  // returned is usually the run's LoadStatus().
  ExitStatus (*Run)(CommandRun& run);
};

// The rows, in the order of `t3g --help`.
std::span<const CommandRow> Commands();
// The row of that name, or null.
const CommandRow* FindCommand(std::string_view name);

// Runs the command on the arguments after its name. Every error ends here: its text on standard
// error after "t3g NAME: ", a UsageError with "(see t3g NAME --help)", and the status NotDone.
ExitStatus RunCommand(const CommandRow& command, const Arguments& args);

// `t3g --help`: the rows' lines, the tool's own options, the scene options and the statuses.
void PrintUsage(std::ostream& out);

// The work of each row, with its help text (cli/NAME_command.cpp).
ExitStatus RunInfo(CommandRun& run);
ExitStatus RunSave(CommandRun& run);
ExitStatus RunRender(CommandRun& run);
ExitStatus RunVrml(CommandRun& run);
ExitStatus RunGltf(CommandRun& run);
ExitStatus RunHtml(CommandRun& run);
extern const char* const InfoHelp;
extern const char* const SaveHelp;
extern const char* const RenderHelp;
extern const char* const VrmlHelp;
extern const char* const GltfHelp;
extern const char* const HtmlHelp;
// --lights and --scale, of the commands that write a glTF scene (gltf, html).
std::span<const CommandOption> GltfOptions();

}  // namespace kivo::cli
