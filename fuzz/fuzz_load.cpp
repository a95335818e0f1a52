// Arbitrary bytes as a T3G file into LoadObject: no crash, no leak, no sanitizer report, and the
// object keeps within the reading limits whatever the file holds.

#include <cmath>
#include <cstdint>

#include "fuzz/fuzz_support.h"
#include "scene/load_object.h"

namespace kivo::fuzz {
namespace {

bool Finite(const Point3& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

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
    for (const MotionGroup& group : object.MotionGroups)
      present = present || group.GroupNumber == g;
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

// The file is read in pieces of 64 KiB. A comment line in front moves the input so that the end
// of the first piece falls `shift` bytes into it: reading must not depend on where that is.
constexpr std::size_t ReadPiece = 64 * 1024;

std::string WithLeadingComment(const std::uint8_t* data, std::size_t size,
                               std::size_t commentLength) {
  std::string bytes(commentLength, 'c');
  bytes += "\r\n";
  bytes.append(reinterpret_cast<const char*>(data), size);
  return bytes;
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

  // The same input behind a short comment line and behind one that puts the end of the first
  // piece read into the input: the same object, the same message at the same place.
  std::size_t shift = size == 0 ? 0 : data[0] % 64 + 1;
  const std::size_t commentLengths[2] = {1, ReadPiece - 2 - shift};
  CountingReporter reports[2];
  for (int k = 0; k < 2; ++k) {
    std::string bytes = WithLeadingComment(data, size, commentLengths[k]);
    std::string shifted = ScratchDir::Get().Write(
        "shifted.t3g", reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    LoadObject(scene, 3 + k, shifted, reports[k]);
  }
  KIVO_FUZZ_CHECK(SameContent(scene.Object(3), scene.Object(4)));
  KIVO_FUZZ_CHECK(reports[0].messages == reports[1].messages);
  if (reports[0].messages > 0) {
    KIVO_FUZZ_CHECK(reports[0].last.ScanLine == reports[1].last.ScanLine);
    KIVO_FUZZ_CHECK(reports[0].last.Line == reports[1].last.Line);
    KIVO_FUZZ_CHECK(reports[0].last.Reason == reports[1].last.Reason);
  }
  return 0;
}
