// Whether two paths name the same file, and whether a path is a loaded object's source.
#include "scene/file_identity.h"

#include <sys/stat.h>

#include <filesystem>

namespace kivo {
namespace {

namespace fs = std::filesystem;

// The absolute path with "." and ".." removed and the symbolic links of its existing part
// resolved.
fs::path Normalised(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  if (error) resolved = fs::absolute(path, error).lexically_normal();
  return resolved;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  struct stat first {
  }, second{};
  if (::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0) {
    return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }
  return Normalised(a) == Normalised(b);
}

bool IsLoadedSource(const Scene& scene, const std::string& path) {
  for (int n = 1; n <= scene.LoadedCount && n <= MaxObjects; ++n) {
    if (!scene.Object(n).SourcePath.empty() && SameFile(scene.Object(n).SourcePath, path))
      return true;
  }
  return false;
}

}  // namespace kivo
