// t3g html -o OUT.html [--lights] [OPERATION...] FILE...: load, work on the scene, write one web
// page that shows it with three.js, its motion groups played by the viewer's keys.

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "cli/commands.h"
#include "cli/gltf_start_settings.h"
#include "cli/scene_job.h"
#include "export/html_export.h"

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
  std::string self(4096, '\0');
  const ssize_t length = readlink("/proc/self/exe", self.data(), self.size());
  if (length > 0 && std::size_t(length) < self.size()) {
    self.resize(std::size_t(length));
    const std::size_t slash = self.find_last_of('/');
    if (slash != std::string::npos)
      folders.push_back(self.substr(0, slash) + "/../share/kivo/three");
  }
  folders.push_back(KIVO_INSTALL_DATADIR "/kivo/three");
  return folders;
}

std::optional<ThreeFiles> FindThree(std::string* error) {
  const std::vector<std::string> folders = ThreeFolders();
  for (const std::string& folder : folders) {
    std::optional<std::string> script = ReadWhole(folder + "/three.min.js");
    std::optional<std::string> licence = ReadWhole(folder + "/LICENSE");
    if (script && licence) return ThreeFiles{std::move(*script), std::move(*licence)};
  }
  *error = "three.js (three.min.js and LICENSE) is in none of";
  for (const std::string& folder : folders) *error += " " + folder;
  return std::nullopt;
}

bool IsPageName(const std::string& path) {
  for (const char* end : {".html", ".htm"}) {
    const std::string want = end;
    if (path.size() < want.size()) continue;
    if (std::equal(want.rbegin(), want.rend(), path.rbegin(),
                   [](char a, char b) { return a == (b >= 'A' && b <= 'Z' ? char(b + 32) : b); }))
      return true;
  }
  return false;
}

}  // namespace

const char* const HtmlHelp = R"(  html -o OUT.html [--lights] [OPERATION...] FILE...
                    Apply the operations and write one web page that shows the scene
                    in a browser, from disk and without a network: three.js, the scene
                    as its glTF export and a script, all inside. The page starts from
                    the file's camera with a headlight (--lights: the enabled lights;
                    L switches); keys 1-9 and Backspace move the motion groups, the
                    arrows turn the objects, a drag orbits, the wheel zooms, F1 or ?
                    shows the help (OUT is replaced only by a complete file; a loaded
                    file cannot be the output).
)";

int RunHtml(const Arguments& given) {
  // --lights is this command's own switch; the rest is the shared scene job.
  Arguments args = given;
  const auto end = std::find(args.begin(), args.end(), "--");
  const auto lights = std::find(args.begin(), end, "--lights");
  const bool fileLights = lights != end;
  if (fileLights) args.erase(lights);

  std::string error;
  std::optional<SceneJob> job = ParseSceneJob(args, SceneJobRules{}, &error);
  if (job && !job->helpRequested && !IsPageName(job->outputPath)) {
    error = "the output must end in .html or .htm, not '" + job->outputPath + "'";
    job.reset();
  }
  if (!job) {
    std::cerr << "t3g html: " << error << " (see t3g html --help)\n";
    return 2;
  }
  if (job->helpRequested) return PrintCommandHelp(HtmlHelp, true);
  const std::optional<ThreeFiles> three = FindThree(&error);
  if (!three) {
    std::cerr << "t3g html: " << error << '\n';
    return 2;
  }
  Scene scene;
  int status = PrepareScene(*job, scene, "html");
  if (status == 2) return 2;
  try {
    HtmlExportSettings settings;
    settings.Gltf = GltfStartSettings(true);
    settings.Three = three->Script;
    settings.ThreeLicence = three->Licence;
    settings.FileLights = fileLights;
    const GltfSummary summary = ExportSceneToHtml(scene, settings, job->outputPath);
    if (summary.LeftOut > 0)
      std::cerr << "t3g html: left out " << summary.LeftOut
                << " primitive(s) that the viewer does not draw\n";
  } catch (const std::runtime_error& e) {
    // SaveError, FileWriteError, GltfWriteError: the old OUT is as it was.
    std::cerr << "t3g html: " << e.what() << '\n';
    return 2;
  }
  return status;
}

}  // namespace kivo::cli
