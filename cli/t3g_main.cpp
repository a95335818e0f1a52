// t3g: the scene operations of Kivo without a window.

#include <clocale>
#include <iostream>
#include <string>

#include "cli/commands.h"
#include "cli/scene_job.h"

namespace {

constexpr const char* Usage = R"(Usage: t3g COMMAND [OPTIONS] FILE...

Loads T3G files in order, as the viewer's open and merges do (the first file is object 1,
each further file the next object), and works on the scene without a window.

Commands:
  info FILE...      Print each object's source path, primitives by kind, vertices and
                    motion groups. Load messages go to standard error with the file and
                    the scan line where reading stopped.

  save -o OUT [OPERATION...] FILE...
                    Apply the operations and write the scene as one T3G file OUT, as
                    the viewer's save does (the old OUT is replaced only when the whole
                    file was written; a loaded file cannot be the output).

  render -o OUT.png [--size WxH | --thumbnail-size N] [OPERATION...] FILE...
                    Apply the operations and draw the scene as the viewer's first frame
                    (default lights and material, each object at Z = -800) into the PNG
                    picture OUT.png, W x H pixels (default 795x567), without a display.
                    --thumbnail-size N draws a square of N x N pixels, as file managers
                    ask for thumbnails.

  vrml -o OUT [OPERATION...] FILE...
                    Apply the operations and export the scene as the VRML 2.0 world OUT,
                    as the viewer's export does: one shape per primitive in the objects'
                    own coordinates, motion groups as comments (OUT is replaced only by a
                    complete world; a loaded file cannot be the output).

  --help            Show this text.
)";

constexpr const char* ExitStatusHelp = R"(
Exit status: 0 when every file loaded, 1 when a load message was shown,
2 when the command could not do its work (bad arguments, output not written).
)";

}  // namespace

int main(int argc, char** argv) {
  // Dates in saved files follow the user's formats; numbers never depend on the locale.
  std::setlocale(LC_TIME, "");
  kivo::cli::Arguments args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h" || args[0] == "help") {
    std::cout << Usage << kivo::cli::SceneJobHelp << ExitStatusHelp;
    return args.empty() ? 2 : 0;
  }
  std::string command = args.front();
  args.erase(args.begin());
  if (command == "info") return kivo::cli::RunInfo(args);
  if (command == "save") return kivo::cli::RunSave(args);
  if (command == "render") return kivo::cli::RunRender(args);
  if (command == "vrml") return kivo::cli::RunVrml(args);
  std::cerr << "t3g: unknown command '" << command << "' (see t3g --help)\n";
  return 2;
}
