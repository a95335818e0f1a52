// Arbitrary bytes as a T3G file into LoadObject: no crash, no leak, no sanitizer report, and the
// object keeps within the reading limits whatever the file holds.

#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "scene/load_object.h"

namespace kivo::fuzz {
namespace {

bool Finite(const Point3& p) { return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z); }

void CheckObjectWithinLimits(const ObjectSlot& object) {
  std::int32_t previousId = 0;
  for (const Primitive& primitive : object.Primitives) {
    KIVO_FUZZ_CHECK(primitive.Id > previousId);  // one primitive per scan line, in file order
    previousId = primitive.Id;
    KIVO_FUZZ_CHECK(primitive.Colour >= 0 && primitive.Colour <= MaxColour);
    KIVO_FUZZ_CHECK(primitive.VertexCount() <= MaxPrimitiveVertices);
    for (const Point3& v : primitive.Vertices) KIVO_FUZZ_CHECK(Finite(v));
  }
  for (int g = 1; g <= MaxGroupNumber; ++g) {
    bool present = false;
    for (const MotionGroup& group : object.MotionGroups) present = present || group.GroupNumber == g;
    KIVO_FUZZ_CHECK(object.MotionState[g] == (present ? MotionAtRest : MotionAbsent));
  }
  for (const MotionGroup& group : object.MotionGroups) {
    KIVO_FUZZ_CHECK(group.GroupNumber >= 1 && group.GroupNumber <= MaxGroupNumber);
    KIVO_FUZZ_CHECK(group.NumberCount() <= MaxGroupVertexNumbers);
    KIVO_FUZZ_CHECK(std::is_sorted(group.VertexNumbers.begin(), group.VertexNumbers.end()));
    KIVO_FUZZ_CHECK(Finite(group.Step));
  }
}

bool SameContent(const ObjectSlot& a, const ObjectSlot& b) {
  return a.Primitives == b.Primitives && a.MotionGroups == b.MotionGroups;
}

}  // namespace
}  // namespace kivo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivo;
  using namespace kivo::fuzz;
  std::string file = ScratchDir::Get().Write("input.t3g", data, size);

  Scene scene;
  CountingReporter first, second;
  LoadObject(scene, 1, file, first);
  // The same bytes a second time: reading must not depend on anything but the file.
  LoadObject(scene, 2, file, second);

  KIVO_FUZZ_CHECK(scene.LoadedCount == 2);
  KIVO_FUZZ_CHECK(first.notOpened == 0 && first.messages <= 1);
  if (first.messages == 1) KIVO_FUZZ_CHECK(first.last.Text == LoadErrorMessage);
  KIVO_FUZZ_CHECK(second.messages == first.messages);
  CheckObjectWithinLimits(scene.Object(1));
  KIVO_FUZZ_CHECK(SameContent(scene.Object(1), scene.Object(2)));
  return 0;
}
