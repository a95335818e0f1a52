// Arbitrary bytes as a T3G file: load it twice (an open and a merge), save the scene (the same
// bytes are the source of both objects), load the output again. No crash, leak or sanitizer report;
// a failed save leaves the old target as it was and no temporary file behind; and when every
// primitive record of the input stands on one line and the load went well, the save succeeds and
// the reloaded object equals the first up to the two-decimal rounding of the saved numbers.

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "scene/load_object.h"
#include "scene/save_scene.h"
#include "scene/t3g_scanner.h"

namespace kivo::fuzz {
namespace {

constexpr std::string_view OldTarget = "an earlier file\r\n";

// A saved number differs from the loaded one by at most the rounding to two decimals and the
// rounding back to single precision.
bool CloseAfterSaving(double loaded, double reloaded) {
  return std::fabs(loaded - reloaded) <= 0.005 + std::fabs(loaded) * 1.2e-7 + 1e-9;
}

bool ClosePoint(const Point3& a, const Point3& b, double scale) {
  return CloseAfterSaving(a.X * scale, b.X * scale) && CloseAfterSaving(a.Y * scale, b.Y * scale) &&
         CloseAfterSaving(a.Z * scale, b.Z * scale);
}

void CheckSameUpToRounding(const ObjectSlot& first, const ObjectSlot& second) {
  KIVO_FUZZ_CHECK(first.Primitives.size() == second.Primitives.size());
  for (std::size_t i = 0; i < first.Primitives.size(); ++i) {
    const Primitive& a = first.Primitives[i];
    const Primitive& b = second.Primitives[i];
    KIVO_FUZZ_CHECK(a.Kind == b.Kind && a.Colour == b.Colour);
    KIVO_FUZZ_CHECK(a.Vertices.size() == b.Vertices.size());
    for (std::size_t k = 0; k < a.Vertices.size(); ++k)
      KIVO_FUZZ_CHECK(ClosePoint(a.Vertices[k], b.Vertices[k], 1.0));
  }
  KIVO_FUZZ_CHECK(first.MotionGroups.size() == second.MotionGroups.size());
  for (std::size_t i = 0; i < first.MotionGroups.size(); ++i) {
    const MotionGroup& a = first.MotionGroups[i];
    const MotionGroup& b = second.MotionGroups[i];
    KIVO_FUZZ_CHECK(a.GroupNumber == b.GroupNumber);
    KIVO_FUZZ_CHECK(a.VertexNumbers == b.VertexNumbers);
    // The step is a tenth of the saved displacement.
    KIVO_FUZZ_CHECK(ClosePoint(a.Step, b.Step, -first.StepCount));
  }
  for (int g = 1; g <= MaxGroupNumber; ++g)
    KIVO_FUZZ_CHECK(first.MotionState[g] == second.MotionState[g]);
}

// Two objects saved into one file load back as one object: the primitives one after the
// other, and the second object's vertex numbers shifted past the first object's vertices.
ObjectSlot Merged(const ObjectSlot& first, const ObjectSlot& second) {
  ObjectSlot merged;
  merged.StepCount = first.StepCount;
  merged.Primitives = first.Primitives;
  merged.Primitives.insert(merged.Primitives.end(), second.Primitives.begin(),
                           second.Primitives.end());
  merged.MotionGroups = first.MotionGroups;
  const std::int64_t offset = first.TotalVertexCount();
  for (MotionGroup group : second.MotionGroups) {
    for (std::int32_t& number : group.VertexNumbers) {
      number = static_cast<std::int32_t>(std::min<std::int64_t>(number + offset, INT32_MAX));
    }
    merged.MotionGroups.push_back(group);
  }
  for (int g = 1; g <= MaxGroupNumber; ++g) {
    merged.MotionState[g] = std::max(first.MotionState[g], second.MotionState[g]);
  }
  return merged;
}

}  // namespace
}  // namespace kivo::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace kivo;
  using namespace kivo::fuzz;
  ScratchDir& dir = ScratchDir::Get();
  std::string source = dir.Write("source.t3g", data, size);
  std::string target = dir.Write(
      "target.t3g", reinterpret_cast<const std::uint8_t*>(OldTarget.data()), OldTarget.size());
  const std::string listingBefore = dir.Listing();

  Scene scene;
  CountingReporter loadReport;
  // The same file twice, as an open and a merge would.
  AddObjectFromFile(scene, source, loadReport);
  AddObjectFromFile(scene, source, loadReport);
  bool saved = true;
  try {
    SaveScene(scene, target, SaveTimestamp{"01.02.2003", "04:05:06"});
  } catch (const SaveError&) {
    saved = false;
  }
  // Whatever happened, no working file is left beside the target.
  KIVO_FUZZ_CHECK(dir.Listing() == listingBefore);
  std::string written = ReadWholeFile(target);
  if (!saved) {
    KIVO_FUZZ_CHECK(written == OldTarget);
    // A save fails only where the load found damage too.
    KIVO_FUZZ_CHECK(loadReport.messages > 0 || !PrimitivesStandOnOneLine(std::string_view(
                                                   reinterpret_cast<const char*>(data), size)));
    return 0;
  }
  if (loadReport.messages != 0) return 0;
  if (!PrimitivesStandOnOneLine(std::string_view(reinterpret_cast<const char*>(data), size)))
    return 0;

  Scene reloaded;
  CountingReporter reloadReport;
  AddObjectFromFile(reloaded, target, reloadReport);
  KIVO_FUZZ_CHECK(reloadReport.messages == 0 && reloadReport.notOpened == 0);
  CheckSameUpToRounding(Merged(scene.Object(1), scene.Object(2)), reloaded.Object(1));
  return 0;
}
