#pragma once
// The viewer's options, read before any window or display exists: --help and --version answer
// and end the program, --watch is noted, an unknown option is refused, and what remains (the
// file and the mode, after "--" whatever they look like) goes to the start-up rules of
// viewer/command_line.h.

#include <string>
#include <vector>

namespace kivo {

struct KivoOptions {
  enum class Action {
    Run,      // open the window with Arguments
    Help,     // print HelpText to standard output, exit 0
    Version,  // print VersionText to standard output, exit 0
    Refuse,   // print Message to standard error, exit 2
  };
  Action Do = Action::Run;
  // --watch: the scene follows its files as they change on disk (app/scene_file_watch.h).
  bool Watch = false;
  // The arguments after the options, byte for byte as given.
  std::vector<std::string> Arguments;
  std::string Message;
};

// argv as main receives it. Qt's own options (-platform, -style, ...) are known and left to
// QApplication; options end at "--" or at the first argument that is not one, so a second
// argument such as "-1" is the mode, as before.
KivoOptions ParseKivoOptions(int argc, const char* const* argv);

extern const char* const KivoHelpText;
extern const char* const KivoVersionText;

// Runs the answer of an action other than Run: prints it and returns the exit status.
int AnswerKivoOptions(const KivoOptions& options);

}  // namespace kivo
