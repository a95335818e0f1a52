#pragma once
// The glTF primitives of a run of objects, made on several threads at once: each object's are
// independent of the others', and making them (the viewer's normals, the morph targets' runs)
// is most of the export's own work.

#include <vector>

#include "export/gltf_geometry.h"
#include "scene/scene_table.h"

namespace kivo {

// BuildObjectGeometry of objects first..last (inclusive), in that order. An exception of any of
// them is thrown here, after every thread has ended.
std::vector<GltfObjectGeometry> BuildObjectGeometries(const Scene& scene, int first, int last);

}  // namespace kivo
