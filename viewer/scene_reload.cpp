// The reload of a watched scene through the loader's own path (scene/load_files.h), with its
// messages collected instead of shown in boxes.
#include "viewer/scene_reload.h"

#include <utility>

#include "scene/load_files.h"
#include "scene/load_object.h"

namespace kivo {
namespace {

// Each line built here ends with this text, which holds because ReloadScene replaces the scene
// only when the collector stayed empty. SceneFiles gives the paths to load, and MissingFiles makes
// the same kind of problem from file stamps alone, without loading.
constexpr const char* Kept = "; the scene is kept as it was";

// Collects what a reload's load says, as problems.
class ProblemCollector : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage& message) override {
    std::string line = "kivo: ";
    if (!message.FileName.empty()) line += message.FileName + ": ";
    line += message.Text == LoadErrorMessage ? "load error" : "not loaded";
    if (message.ScanLine > 0) line += " at scan line " + std::to_string(message.ScanLine);
    line += ": \"" + message.Text + '"';
    if (message.Line > 0 || !message.Reason.empty()) {
      line += " (";
      if (message.Line > 0) line += "line " + std::to_string(message.Line);
      if (message.Line > 0 && !message.Reason.empty()) line += ": ";
      line += message.Reason + ')';
    }
    Problems.push_back({message.Text, message.FileName, line + Kept});
  }
  void SourceNotOpened(const std::string& fileName, const std::string& reason) override {
    Problems.push_back(
        {FileNotOpenedNote, fileName, "kivo: cannot open " + fileName + ": " + reason + Kept});
  }

  std::vector<WatchProblem> Problems;
};

}  // namespace

std::vector<std::string> SceneFiles(const Scene& scene) {
  std::vector<std::string> files;
  // Objects count from 1, and a file loaded twice is listed twice.
  for (int n = 1; n <= scene.LoadedCount; ++n) files.push_back(scene.Object(n).SourcePath);
  return files;
}

ReloadOutcome ReloadScene(Scene& scene, const std::vector<std::string>& files) {
  ProblemCollector collector;
  Scene fresh;
  AddObjectsFromFiles(fresh, files, collector);
  ReloadOutcome outcome;
  // One problem is enough to drop the whole fresh scene, before the shown one is touched.
  if (!collector.Problems.empty()) {
    outcome.Problems = std::move(collector.Problems);
    return outcome;
  }
  // Read before the move, which overwrites it.
  const int current = scene.CurrentObject;
  scene = std::move(fresh);
  // If object 5 was current and only 3 loaded, the fresh scene's own number stays.
  if (current >= 1 && current <= scene.LoadedCount) scene.CurrentObject = current;
  outcome.Replaced = true;
  return outcome;
}

std::vector<WatchProblem> MissingFiles(const std::vector<std::string>& files,
                                       const std::vector<FileStamp>& stamps) {
  std::vector<WatchProblem> problems;
  // Stops at the shorter list, so a file without a stamp is not reported.
  for (std::size_t i = 0; i < files.size() && i < stamps.size(); ++i) {
    if (stamps[i].Exists) continue;
    problems.push_back({FileMissingNote, files[i],
                        "kivo: " + files[i] + " is missing" + Kept + " until it is back"});
  }
  return problems;
}

}  // namespace kivo
