#pragma once
// The glTF primitives of a run of objects, made on several threads at once: each object's are
// independent of the others', and making them (the viewer's normals, the morph targets' runs)
// is most of the export's own work.

#include <vector>

#include "export/gltf_geometry.h"
#include "scene/parallel_for.h"
#include "scene/scene_table.h"

namespace kivo {

// BuildObjectGeometry of objects first..last (inclusive), in that order. The exception of the
// first object that fails is thrown here, after every thread has ended. Threads are started
// through `start` (empty: std::thread); where none can be, the calling thread makes them all.
std::vector<GltfObjectGeometry> BuildObjectGeometries(const Scene& scene, int first, int last,
                                                      const ThreadStart& start = {});

}  // namespace kivo
