// The scene table's helpers: an object's vertex count, clearing an object or the scene, finding
// a primitive by its id.
#include "scene/scene_table.h"

namespace kivo {

std::int64_t ObjectSlot::TotalVertexCount() const {
  // Summed in 64 bits, since the 32-bit counts of many primitives could together pass that range.
  std::int64_t total = 0;
  for (const Primitive& p : Primitives) total += p.VertexCount();
  return total;
}

void ClearObject(Scene& scene, int n) {
  if (!decltype(scene.SceneTable)::Contains(n)) return;
  ObjectSlot& object = scene.SceneTable[n];
  // Swap with empties so the memory really goes back, as releasing the records would.
  std::vector<Primitive>().swap(object.Primitives);
  std::vector<MotionGroup>().swap(object.MotionGroups);
}

void ClearScene(Scene& scene) {
  // Goes through the whole table, so a slot filled beyond LoadedCount is released too.
  for (int n = 1; n <= MaxObjects; ++n) ClearObject(scene, n);
  scene.LoadedCount = 0;
}

const Primitive* FindPrimitive(const Scene& scene, int n, std::int32_t id) {
  if (!decltype(scene.SceneTable)::Contains(n)) return nullptr;
  for (const Primitive& p : scene.SceneTable[n].Primitives) {
    if (p.Id == id) return &p;
  }
  return nullptr;
}

Primitive* FindPrimitive(Scene& scene, int n, std::int32_t id) {
  return const_cast<Primitive*>(FindPrimitive(static_cast<const Scene&>(scene), n, id));
}

}  // namespace kivo
