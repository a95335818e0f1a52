// The page export: the scene's binary glTF made in memory, then the page around it written
// through an atomic file.

#include "export/html_export.h"

#include <sstream>

#include "export/html_page.h"
#include "scene/atomic_file.h"
#include "scene/file_identity.h"
#include "scene/save_scene.h"

namespace kivo {

GltfSummary ExportSceneToHtml(const Scene& scene, const HtmlExportSettings& settings,
                              const std::string& target) {
  if (IsLoadedSource(scene, target)) throw SaveError(LoadedNameMessage);
  AtomicFileWriter file(target);

  // The page switches between its headlight and the scene's lights, so both are in it.
  GltfExportSettings gltf = settings.Gltf;
  gltf.WithLights = true;
  std::ostringstream glb;
  const GltfSummary summary = WriteGltfDocument(scene, gltf, GltfContainer::Binary, glb);

  HtmlPageParts parts;
  for (int n = 1; n <= scene.LoadedCount && n <= MaxObjects; ++n)
    parts.Names.push_back(scene.Object(n).SourcePath);
  const std::string bytes = std::move(glb).str();
  parts.Glb = bytes;
  parts.Three = settings.Three;
  parts.ThreeLicence = settings.ThreeLicence;
  parts.FileLights = settings.FileLights;
  file.Write(MakeHtmlPage(parts));
  file.Commit();
  return summary;
}

}  // namespace kivo
