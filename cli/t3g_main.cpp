// t3g: the scene operations of Kivo without a window.

#include <clocale>
#include <iostream>
#include <new>
#include <string>

#include "cli/commands.h"
#include "cli/scene_job.h"
#include "scene/file_size_signal.h"
#include "scene/heap_settings.h"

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

constexpr const char* VersionText = "t3g (Kivo) " KIVO_VERSION "\n";

void PrintUsage(std::ostream& out) {
  using namespace kivo::cli;
  out << UsageHead << InfoHelp << '\n'
      << SaveHelp << '\n'
      << RenderHelp << '\n'
      << VrmlHelp << '\n'
      << GltfHelp << '\n'
      << HtmlHelp << '\n'
      << "  --help            Show this text.\n"
      << "  --version         Show the version.\n"
      << SceneJobHelp << ExitStatusHelp;
}

}  // namespace

namespace kivo::cli {

int PrintCommandHelp(const char* commandHelp, bool sceneOptions) {
  std::cout << "Usage: t3g" << (commandHelp + 1) << (sceneOptions ? SceneJobHelp : "")
            << ExitStatusHelp;
  return 0;
}

}  // namespace kivo::cli

int main(int argc, char** argv) {
  kivo::IgnoreFileSizeSignal();
  kivo::KeepFreedMemoryForReuse();
  // Dates in saved files follow the user's formats; numbers never depend on the locale.
  std::setlocale(LC_TIME, "");
  kivo::cli::Arguments args(argv + 1, argv + argc);
  if (args.empty()) {
    PrintUsage(std::cerr);
    return 2;
  }
  // The command comes first; before it only the tool's own options.
  const std::string command = args.front();
  if (command == "--help" || command == "-h" || command == "help") {
    PrintUsage(std::cout);
    return 0;
  }
  if (command == "--version" || command == "-V") {
    std::cout << VersionText;
    return 0;
  }
  args.erase(args.begin());
  // Memory that runs out past the loader's and the writers' own handling (a scene operation,
  // the description of a scene) ends the command with a word, not an abort.
  try {
    if (command == "info") return kivo::cli::RunInfo(args);
    if (command == "save") return kivo::cli::RunSave(args);
    if (command == "render") return kivo::cli::RunRender(args);
    if (command == "vrml") return kivo::cli::RunVrml(args);
    if (command == "gltf") return kivo::cli::RunGltf(args);
    if (command == "html") return kivo::cli::RunHtml(args);
  } catch (const std::bad_alloc&) {
    std::cerr << "t3g " << command << ": out of memory\n";
    return 2;
  }
  if (!command.empty() && command[0] == '-') {
    std::cerr << "t3g: unknown option '" << command << "' (see t3g --help)\n";
  } else {
    std::cerr << "t3g: unknown command '" << command << "' (see t3g --help)\n";
  }
  return 2;
}
