#pragma once
// The motion groups of an object as morph targets of its glTF primitives: for each group number,
// the shift of a full run for every vertex the run moves.

#include <cstdint>
#include <vector>

#include "export/gltf_geometry.h"
#include "scene/scene_table.h"

namespace kivo {

// Where a running number (1-based, index running - 1) went: its part and index there, or
// NoPart when it is not written.
struct GltfVertexPlace {
  static constexpr std::uint32_t NoPart = 0xFFFFFFFFu;
  std::uint32_t Part = NoPart;
  std::uint32_t Index = 0;
};

// Fills GroupNumbers and every part's Targets of `geometry` from the object's motion groups.
void AddMorphTargets(const ObjectSlot& object, const std::vector<GltfVertexPlace>& places,
                     GltfObjectGeometry& geometry);

}  // namespace kivo
