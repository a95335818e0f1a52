#pragma once
// The glTF export of the scene into a file, replaced only by a complete document.

#include <optional>
#include <string>

#include "export/gltf_document.h"
#include "export/gltf_settings.h"
#include "scene/scene_table.h"

namespace kivo {

// The container a file name asks for: ".glb" binary, ".gltf" text (either case); nothing for
// any other name.
std::optional<GltfContainer> GltfContainerFor(const std::string& path);

// Writes the scene as glTF 2.0 into `target` (its container by GltfContainerFor, binary for
// another name) through an atomic write: the old target stays until the new one is whole.
//
// Errors: SaveError with LoadedNameMessage when the target is the source of a loaded object
// (the export would destroy the model it is made from); FileWriteError when the target cannot be
// written; GltfWriteError when the document cannot be made.
GltfSummary ExportSceneToGltf(const Scene& scene, const GltfExportSettings& settings,
                              const std::string& target);

}  // namespace kivo
