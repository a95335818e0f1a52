#pragma once
// The scene as one glTF 2.0 document: a node and a mesh per object, sixteen materials from the
// colour table, the start view as a camera, the lights if asked for, and the motion groups as
// morph targets with their animations.

#include <cstdint>
#include <ostream>

#include "export/gltf_settings.h"
#include "scene/error.h"
#include "scene/scene_table.h"

namespace kivo {

enum class GltfContainer {
  Binary,  // .glb: the JSON and the buffer in one binary file
  Text,    // .gltf: JSON with the buffer embedded as a base64 data URI
};

struct GltfSummary {
  std::int64_t LeftOut = 0;  // primitives the viewer does not draw, not written
};

// The document could not be made or written.
class GltfWriteError : public Error {
 public:
  using Error::Error;
};

// Writes the document into `out`. Throws GltfWriteError when the stream fails.
GltfSummary WriteGltfDocument(const Scene& scene, const GltfExportSettings& settings,
                              GltfContainer container, std::ostream& out);

}  // namespace kivo
