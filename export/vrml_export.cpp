#include "export/vrml_export.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <unistd.h>

#include "export/vrml_document.h"
#include "scene/file_identity.h"
#include "scene/save_scene.h"

namespace kivo {
namespace {

// A new, empty file only this process knows of, removed when the export ends. A fixed working
// name would overwrite a user's file of that name, and collide with a loaded model or the target
// of that name, or with a second export running at the same time.
class PrivateTemporaryFile {
 public:
  PrivateTemporaryFile() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::temp_directory_path(error);
    if (error) throw SaveError("no temporary directory: " + error.message());
    std::string pattern = (folder / "kivo-export-XXXXXX").string();
    int fd = mkstemp(pattern.data());
    if (fd < 0)
      throw SaveError("cannot create a temporary file in " + pattern + ": " + std::strerror(errno));
    close(fd);
    path_ = pattern;
  }
  ~PrivateTemporaryFile() { unlink(path_.c_str()); }
  PrivateTemporaryFile(const PrivateTemporaryFile&) = delete;
  PrivateTemporaryFile& operator=(const PrivateTemporaryFile&) = delete;

  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace

void ExportSceneToVrml(const Scene& scene, const std::string& target) {
  // The world would replace the model it is made from, which the scene still reads on saving.
  if (IsLoadedSource(scene, target)) throw SaveError(LoadedNameMessage);
  PrivateTemporaryFile saved;
  SaveScene(scene, saved.Path());
  ConvertT3GToVrml(saved.Path(), target);
}

}  // namespace kivo
