// t3g html -o OUT.html [--lights] [--scale F] [OPERATION...] FILE...: load, work on the scene,
// write one web page that shows it with three.js, its motion groups played by the viewer's keys.

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "cli/command_errors.h"
#include "cli/command_output.h"
#include "cli/commands.h"
#include "export/html_export.h"
#include "platform/program_path.h"

namespace kivo::cli {
namespace {

struct ThreeFiles {
  std::string Script;
  std::string Licence;
};

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return std::nullopt;
  return text;
}

// The folders that may hold three.js: share/kivo/three beside the program's own folder (the
// installed /usr/bin/t3g finds /usr/share/kivo/three, the build tree's cli/t3g the build's
// share/kivo/three), then the data folder the build was configured to install into.
std::vector<std::string> ThreeFolders() {
  std::vector<std::string> folders;
  const std::string self = ProgramFolder();
  if (!self.empty()) folders.push_back(self + "/../share/kivo/three");
  folders.push_back(KIVO_INSTALL_DATADIR "/kivo/three");
  return folders;
}

ThreeFiles FindThree() {
  const std::vector<std::string> folders = ThreeFolders();
  for (const std::string& folder : folders) {
    std::optional<std::string> script = ReadWhole(folder + "/three.min.js");
    std::optional<std::string> licence = ReadWhole(folder + "/LICENSE");
    if (script && licence) return ThreeFiles{std::move(*script), std::move(*licence)};
  }
  std::string error = "three.js (three.min.js and LICENSE) is in none of";
  for (const std::string& folder : folders) error += " " + folder;
  throw CommandError(error);
}

constexpr OutputFormat HtmlOutput = {{".html", ".htm"}, "a web page", false};

}  // namespace

const char* const HtmlHelp = R"(  html -o OUT.html [--lights] [--scale F] [OPERATION...] FILE...
                    Apply the operations and write one web page that shows the scene
                    in a browser, from disk and without a network: three.js, the scene
                    as its glTF export and a script, all inside. The page starts from
                    the file's camera with a headlight (--lights: the enabled lights;
                    L switches); keys 1-9 and Backspace move the motion groups, the
                    arrows turn the objects, a drag orbits, the wheel zooms, F1 or ?
                    shows the help; --scale F as for gltf (OUT is replaced only by a
                    complete file; a loaded file cannot be the output; -o - writes the
                    page to standard output).
)";

ExitStatus RunHtml(CommandRun& run) {
  const SceneJob& job = run.Job();
  RequireOutputName(job.OutputPath, HtmlOutput);
  const ThreeFiles three = FindThree();
  const Scene& scene = run.LoadScene();
  HtmlExportSettings settings;
  settings.Gltf.WithLights = true;  // the page switches between its headlight and these
  settings.Gltf.Scale = job.Scale;
  settings.Three = three.Script;
  settings.ThreeLicence = three.Licence;
  settings.FileLights = job.WithLights;
  GltfSummary summary;
  WriteOutput(job.OutputPath, [&](const std::string& path) {
    summary = ExportSceneToHtml(scene, settings, path);  // the old OUT stays on an error
  });
  if (summary.LeftOut > 0) {
    run.Say("left out " + std::to_string(summary.LeftOut) +
            " primitive(s) that the viewer does not draw");
  }
  return run.LoadStatus();
}

}  // namespace kivo::cli
