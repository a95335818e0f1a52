// Morph targets from the motion rules' own full run of each group number.

#include "export/gltf_morph_targets.h"

#include "scene/motion_run.h"

namespace kivo {

void AddMorphTargets(const ObjectSlot& object, const std::vector<GltfVertexPlace>& places,
                     GltfObjectGeometry& geometry) {
  geometry.GroupNumbers = PresentGroupNumbers(object);
  // glTF wants the same targets on every primitive of a mesh, so each part gets one per group
  // number, empty where the group moves none of its vertices.
  for (GltfPart& part : geometry.Parts) part.Targets.assign(geometry.GroupNumbers.size(), {});
  for (std::size_t t = 0; t < geometry.GroupNumbers.size(); ++t) {
    for (const VertexRun& run : FullRun(object, geometry.GroupNumbers[t])) {
      const GltfVertexPlace& place = places[static_cast<std::size_t>(run.Running - 1)];
      if (place.Part == GltfVertexPlace::NoPart) continue;  // a vertex that is not written
      geometry.Parts[place.Part].Targets[t].push_back({place.Index, run.Shift});
    }
  }
}

}  // namespace kivo
