// The one runner of the t3g commands: reads the arguments by the command's row, prints its help,
// and turns whatever its work raises into a message and an exit status.

#include <iostream>
#include <new>

#include "cli/command_errors.h"
#include "cli/commands.h"

namespace kivo::cli {
namespace {

constexpr const char* UsageHead = R"(Usage: t3g COMMAND [OPTIONS] FILE...
       t3g COMMAND --help
       t3g --help | --version

Loads T3G files in order, as the viewer's open and merges do (the first file is object 1,
each further file the next object), and works on the scene without a window.

Commands:
)";

constexpr const char* ExitStatusHelp = R"(
Exit status: 0 when every file loaded, 1 when a load message was shown,
2 when the command could not do its work (bad arguments, output not written).
)";

// `t3g NAME --help`: the row's lines, the scene options where the command takes them, the
// statuses.
void PrintCommandHelp(const CommandRow& command) {
  std::cout << "Usage: t3g" << (command.Help + 1)
            << (command.Form == JobForm::Scene ? SceneJobHelp : "") << ExitStatusHelp;
}

}  // namespace

CommandRun::CommandRun(const SceneJob& job, std::string commandName)
    : job_(job), commandName_(std::move(commandName)) {}

Scene& CommandRun::LoadScene() {
  if (!loaded_) {
    loaded_ = true;
    loadStatus_ = PrepareScene(job_, scene_);
  }
  return scene_;
}

void CommandRun::Say(std::string_view text) const {
  std::cerr << commandName_ << ": " << text << '\n';
}

ExitStatus RunCommand(const CommandRow& command, const Arguments& args) {
  const std::string name = std::string("t3g ") + command.Name;
  try {
    const SceneJob job = ParseSceneJob(args, command.Options, command.Form);
    if (job.HelpRequested) {
      PrintCommandHelp(command);
      return ExitStatus::Done;
    }
    CommandRun run(job, name);
    return command.Run(run);
  } catch (const UsageError& e) {
    std::cerr << name << ": " << e.what() << " (see " << name << " --help)\n";
  } catch (const Error& e) {
    std::cerr << name << ": " << e.what() << '\n';
  } catch (const std::bad_alloc&) {
    // Memory that runs out past the loader's and the writers' own handling (a scene operation,
    // the description of a scene) ends the command with a word, not an abort.
    std::cerr << name << ": out of memory\n";
  } catch (const std::exception& e) {
    // Not ours but a library's (a thread that could not start): its text is all there is.
    std::cerr << name << ": " << e.what() << '\n';
  }
  return ExitStatus::NotDone;
}

void PrintUsage(std::ostream& out) {
  out << UsageHead;
  for (const CommandRow& command : Commands()) out << command.Help << '\n';
  out << "  --help            Show this text.\n"
      << "  --version         Show the version.\n"
      << SceneJobHelp << ExitStatusHelp;
}

}  // namespace kivo::cli
