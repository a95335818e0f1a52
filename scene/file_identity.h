#pragma once
// Whether two paths name the same file, and whether a path is the source of a loaded object.

#include <string>

#include "scene/scene_table.h"

namespace kivo {

// By device and inode when both files exist (hard links, symbolic links and other spellings of
// one file match); otherwise by the normalised absolute paths.
bool SameFile(const std::string& a, const std::string& b);

// Whether `path` is the same file as the source of one of the objects 1..LoadedCount.
bool IsLoadedSource(const Scene& scene, const std::string& path);

}  // namespace kivo
