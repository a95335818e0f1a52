// Makes the large scene's files and its loaded scene once per run, and reads files whole.
#include "bench/shared_data.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

#include "scene/load_object.h"

namespace kivo::bench {
namespace {

// Turns a load message or an unopened source into an exception, so a load that reports a problem
// ends there instead of being timed as if complete.
class ThrowingReporter : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage& message) override {
    throw std::runtime_error(message.Text + " in " + message.FileName + ": " + message.Reason);
  }
  void SourceNotOpened(const std::string& fileName, const std::string& reason) override {
    throw std::runtime_error("cannot open " + fileName + ": " + reason);
  }
};

}  // namespace

const std::filesystem::path& SharedFolder() {
  static const ScratchFolder folder;
  return folder.Path();
}

const LargeScene& SharedLargeScene() {
  // The initializer calls SharedFolder(), so the folder's static is finished first and therefore
  // destroyed after this one.
  static const LargeScene scene = WriteLargeScene(SharedFolder());
  return scene;
}

std::string ReadWholeFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Stream-buffer iterators leave the stream's state alone, so this catches a failed open, while
  // an empty file gives an empty string.
  if (!in) throw std::runtime_error("cannot read " + file.string());
  return bytes;
}

std::int64_t FileBytes(const std::filesystem::path& file) {
  return static_cast<std::int64_t>(std::filesystem::file_size(file));
}

void LoadLargeScene(Scene& scene, const LargeScene& files) {
  ThrowingReporter reporter;
  // Clearing first lets a caller load into the same scene repeatedly without objects piling up.
  ClearScene(scene);
  for (const std::string& path : files.T3gPaths) AddObjectFromFile(scene, path, reporter);
}

const Scene& SharedLoadedScene() {
  // If loading throws, the static stays unset and the next call starts again with a new Scene.
  static const std::unique_ptr<Scene> scene = [] {
    auto loaded = std::make_unique<Scene>();
    LoadLargeScene(*loaded, SharedLargeScene());
    return loaded;
  }();
  return *scene;
}

}  // namespace kivo::bench
