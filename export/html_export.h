#pragma once
// The web page export of the scene into a file, replaced only by a complete page.

#include <string>
#include <string_view>

#include "export/gltf_document.h"
#include "export/gltf_settings.h"
#include "scene/scene_table.h"

namespace kivo {

struct HtmlExportSettings {
  GltfExportSettings Gltf;        // the scene's glTF; its lights are always written
  std::string_view Three;         // the three.js script
  std::string_view ThreeLicence;  // and its licence
  bool FileLights = false;        // the page starts with the scene's lights, not a headlight
};

// Writes the page of the scene into `target` through an atomic write.
//
// Errors: SaveError with LoadedNameMessage when the target is the source of a loaded object;
// FileWriteError when the target cannot be written; GltfWriteError when the scene's glTF cannot
// be made.
GltfSummary ExportSceneToHtml(const Scene& scene, const HtmlExportSettings& settings,
                              const std::string& target);

}  // namespace kivo
