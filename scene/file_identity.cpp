// Whether two paths name one file, by the file system's identity of files.

#include "scene/file_identity.h"

#include <filesystem>

namespace kivo {
namespace {

namespace fs = std::filesystem;

// The absolute path with "." and ".." removed and the symbolic links of its existing part
// resolved.
fs::path Normalised(const std::string& path) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
  // Resolving can fail, as on a loop of links; this form works on the text alone and leaves links
  // unresolved.
  if (error) resolved = fs::absolute(path, error).lexically_normal();
  return resolved;
}

}  // namespace

bool SameFile(const std::string& a, const std::string& b) {
  // Device and inode of both, links followed; an error when either cannot be reached.
  std::error_code error;
  bool same = fs::equivalent(a, b, error);
  if (!error) return same;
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
