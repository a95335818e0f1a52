#pragma once
// The glTF export's settings from the viewer's state at start, shared by `t3g gltf` and
// `t3g html`.

#include "export/gltf_settings.h"

namespace kivo::cli {

// The viewer's start material, its start frustum and its enabled lights; withLights asks for
// the lights to be written.
GltfExportSettings GltfStartSettings(bool withLights);

}  // namespace kivo::cli
