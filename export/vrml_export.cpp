#include "export/vrml_export.h"

#include <cerrno>
#include <cstring>
#include <filesystem>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include "export/vrml_document.h"
#include "scene/file_identity.h"
#include "scene/save_scene.h"

namespace kivo {
namespace {

// The scene as saved for the export: a file in the system's temporary folder that has no name,
// so nothing of it outlives the process however the export ends (a kill included), and no
// user's file, loaded model, target or second export can meet it. It is saved and read through
// /proc/self/fd. A fixed working name would overwrite a user's file of that name.
class UnnamedTemporaryFile {
 public:
  UnnamedTemporaryFile() {
    std::error_code error;
    folder_ = std::filesystem::temp_directory_path(error).string();
    if (error) throw SaveError("no temporary directory: " + error.message());
    fd_ = open(folder_.c_str(), O_TMPFILE | O_RDWR | O_EXCL | O_CLOEXEC, 0600);
    if (fd_ < 0 && (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)) {
      // A file system without unnamed files: a new name, removed at once; the file stays open.
      std::string pattern = folder_ + "/kivo-export-XXXXXX";
      fd_ = mkostemp(pattern.data(), O_CLOEXEC);
      if (fd_ >= 0) unlink(pattern.c_str());
    }
    if (fd_ < 0)
      throw SaveError("cannot create a temporary file in " + folder_ + ": " + std::strerror(errno));
    path_ = "/proc/self/fd/" + std::to_string(fd_);
  }
  ~UnnamedTemporaryFile() { close(fd_); }
  UnnamedTemporaryFile(const UnnamedTemporaryFile&) = delete;
  UnnamedTemporaryFile& operator=(const UnnamedTemporaryFile&) = delete;

  const std::string& Path() const { return path_; }

  // A message about the file names the temporary folder, not the descriptor.
  std::string Shown(const std::string& message) const {
    if (!message.starts_with(path_)) return message;
    return "the scene saved for the export in " + folder_ + message.substr(path_.size());
  }

 private:
  std::string folder_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace

void ExportSceneToVrml(const Scene& scene, const std::string& target, Durability durability) {
  // The world would replace the model it is made from, which the scene still reads on saving.
  if (IsLoadedSource(scene, target)) throw SaveError(LoadedNameMessage);
  UnnamedTemporaryFile saved;
  try {
    SaveScene(scene, saved.Path());
  } catch (const SaveError& e) {
    throw SaveError(saved.Shown(e.what()));
  }
  try {
    ConvertT3GToVrml(saved.Path(), target, durability);
  } catch (const VrmlConvertError& e) {
    throw VrmlConvertError(saved.Shown(e.what()));
  }
}

}  // namespace kivo
