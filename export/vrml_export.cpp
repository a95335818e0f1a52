// The VRML export of the scene in memory: saved to a scratch file, then converted.

#include "export/vrml_export.h"

#include <cstring>
#include <filesystem>

#include "export/vrml_document.h"
#include "platform/unnamed_file.h"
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
  UnnamedTemporaryFile() : folder_(TemporaryFolder()), file_(folder_, "kivo-export") {
    if (file_.Error() != 0) {
      throw SaveError("cannot create a temporary file in " + folder_ + ": " +
                      std::strerror(file_.Error()));
    }
  }
  UnnamedTemporaryFile(const UnnamedTemporaryFile&) = delete;
  UnnamedTemporaryFile& operator=(const UnnamedTemporaryFile&) = delete;

  const std::string& Path() const { return file_.Path(); }

  // A message about the file names the temporary folder, not the descriptor.
  std::string Shown(const std::string& message) const {
    if (!message.starts_with(Path())) return message;
    return "the scene saved for the export in " + folder_ + message.substr(Path().size());
  }

 private:
  static std::string TemporaryFolder() {
    std::error_code error;
    std::string folder = std::filesystem::temp_directory_path(error).string();
    if (error) throw SaveError("no temporary directory: " + error.message());
    return folder;
  }

  std::string folder_;
  ScratchFile file_;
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
