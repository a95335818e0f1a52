// The objects of a batch shared by a few threads.

#include "export/gltf_geometry_batch.h"

#include <algorithm>

#include "scene/parallel_for.h"

namespace kivo {

std::vector<GltfObjectGeometry> BuildObjectGeometries(const Scene& scene, int first, int last,
                                                      const ThreadStart& start) {
  // Both ends count, so 3..5 gives 3 objects; a last below first gives 0, as a negative count
  // would turn into a huge size_t.
  const int count = std::max(0, last - first + 1);
  std::vector<GltfObjectGeometry> geometries(static_cast<std::size_t>(count));
  ParallelOptions options;
  options.MostThreads = ModestThreadCount;
  options.Start = start;
  ParallelFor(
      geometries.size(),
      [&](std::size_t i) {
        // Each call assigns only its own element of the presized vector, so the threads need no
        // lock and object order holds.
        geometries[i] = BuildObjectGeometry(scene.Object(first + static_cast<int>(i)));
      },
      options);
  return geometries;
}

}  // namespace kivo
