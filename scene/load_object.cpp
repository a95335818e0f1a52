// Reading one T3G file into one object of the scene, and adding a file as the next object.
#include "scene/load_object.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <iterator>
#include <limits>
#include <new>
#include <stdexcept>
#include <system_error>

#include "scene/t3g_records.h"
#include "scene/t3g_scanner.h"

namespace kivo {
namespace {

void ResetObject(Scene& scene, int n) {
  ClearObject(scene, n);
  ObjectSlot& object = scene.Object(n);
  object.StepCount = DefaultStepCount;
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) object.Axes[r][c] = r == c ? 1.0f : 0.0f;
  object.Translation = {};
  object.MotionState.Fill(MotionAbsent);
}

// Walks x, y, z triples of a coordinate buffer as points, so a vertex list is built straight from
// them, each vertex written once.
class PointsOf {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Point3;
  using difference_type = std::ptrdiff_t;
  using pointer = const Point3*;
  using reference = Point3;

  PointsOf() = default;
  explicit PointsOf(const float* coordinates) : at_(coordinates) {}
  Point3 operator*() const { return {at_[0], at_[1], at_[2]}; }
  PointsOf& operator++() {
    at_ += 3;
    return *this;
  }
  PointsOf operator++(int) {
    PointsOf before = *this;
    at_ += 3;
    return before;
  }
  bool operator==(const PointsOf&) const = default;

 private:
  const float* at_ = nullptr;
};

Primitive ReadPrimitive(T3gScanner& scanner, const VertexAllocator<Point3>& vertexSource) {
  Primitive primitive;
  primitive.Id = scanner.ScanLineNumber();
  const PrimitiveHeader header = ReadPrimitiveHeader(scanner);
  primitive.Kind = StoredKind(header.Kind);
  primitive.Colour = header.Colour;
  const std::int32_t count = header.VertexCount;
  float coordinates[3 * MaxPrimitiveVertices];
  ReadCoordinates(scanner, header, coordinates);
  primitive.Vertices =
      VertexList(PointsOf(coordinates), PointsOf(coordinates + 3 * count), vertexSource);
  scanner.SkipLine();
  return primitive;
}

MotionGroup ReadMotionGroup(T3gScanner& scanner, std::int32_t stepCount) {
  MotionGroup group;
  const MotionHeader<float> header = ReadMotionHeader(scanner);
  group.GroupNumber = header.GroupNumber;
  const auto& [dx, dy, dz] = header.Displacement;
  // The first start negates the step again, so a run moves by the file's displacement.
  group.Step = {static_cast<float>(dx * -1.0 / stepCount),
                static_cast<float>(dy * -1.0 / stepCount),
                static_cast<float>(dz * -1.0 / stepCount)};
  group.VertexNumbers.resize(static_cast<std::size_t>(header.NumberCount));
  ReadVertexNumbers(scanner, header, group.VertexNumbers.data());
  std::sort(group.VertexNumbers.begin(), group.VertexNumbers.end());
  scanner.SkipLine();
  return group;
}

void ScanInto(T3gScanner& scanner, ObjectSlot& object) {
  // One store for the vertices of this load; the object's lists free it when the last one goes.
  const VertexAllocator<Point3> vertexSource = VertexAllocator<Point3>::WithNewStore();
  for (;;) {
    ScanLineKind kind = scanner.BeginScanLine();
    if (kind == ScanLineKind::End) return;
    if (kind == ScanLineKind::Comment) continue;
    switch (ReadRecordType(scanner)) {
      case RecordType::Header: scanner.SkipLine(); break;
      case RecordType::Primitive:
        object.Primitives.push_back(ReadPrimitive(scanner, vertexSource));
        break;
      case RecordType::MotionGroup: {
        MotionGroup group = ReadMotionGroup(scanner, object.StepCount);
        std::int32_t& state = object.MotionState[group.GroupNumber];
        if (state < 0) state = MotionAtRest;
        object.MotionGroups.push_back(std::move(group));
        break;
      }
      case RecordType::Other:
        // Not a record: the next pass scans what follows the type number.
        break;
    }
  }
}

// Room for as many primitives as a file of that size usually holds, so the list is not moved
// while it grows. The room is only reserved, not touched: a file of comments costs address
// space for it, no memory, and where even the address space is not to be had the list grows
// as it goes.
void ReservePrimitives(const std::string& fileName, ObjectSlot& object) {
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(fileName, error);
  if (error) return;
  try {
    object.Primitives.reserve(PrimitiveRoomFor(size));
  } catch (const std::bad_alloc&) {
  } catch (const std::length_error&) {
  }
}

// Errors of the process's own bounds rather than of the file: no memory, no descriptor free.
bool IsShortage(int systemError) {
  return systemError == ENOMEM || systemError == EMFILE || systemError == ENFILE;
}

}  // namespace

std::size_t PrimitiveRoomFor(std::uintmax_t fileBytes) {
  // A record of four vertices takes 80 to 100 bytes, one of three vertices about 70.
  constexpr std::uintmax_t BytesPerPrimitive = 64;
  const std::uintmax_t room = fileBytes / BytesPerPrimitive;
  return room > std::numeric_limits<std::size_t>::max() ? std::numeric_limits<std::size_t>::max()
                                                        : static_cast<std::size_t>(room);
}

void LoadObject(Scene& scene, int n, const std::string& fileName, LoadReporter& reporter) {
  if (!decltype(scene.SceneTable)::Contains(n)) {
    reporter.ShowLoadMessage({ObjectNumberMessage, "", 0, 0, "object number " + std::to_string(n)});
    return;
  }
  scene.LoadedCount += 1;
  ResetObject(scene, n);

  std::unique_ptr<T3gScanner> scanner;
  // Memory may run out anywhere from here on, the scanner's buffer and the room for the list
  // included: it is a load error like any other, and the object keeps what was read.
  try {
    try {
      scanner = T3gScanner::OpenFile(fileName);
    } catch (const OpenError& e) {
      if (IsShortage(e.SystemError())) reporter.RanShortOfResources();
      reporter.SourceNotOpened(fileName, e.what());
      return;
    }
    ReservePrimitives(fileName, scene.Object(n));
    ScanInto(*scanner, scene.Object(n));
  } catch (const ScanError& e) {
    if (IsShortage(e.SystemError())) reporter.RanShortOfResources();
    reporter.ShowLoadMessage(
        {LoadErrorMessage, fileName, scanner->ScanLineNumber(), scanner->LineNumber(), e.what()});
  } catch (const std::bad_alloc&) {
    reporter.RanShortOfResources();
    reporter.ShowLoadMessage({LoadErrorMessage, fileName, scanner ? scanner->ScanLineNumber() : 0,
                              scanner ? scanner->LineNumber() : 0, "out of memory"});
  }
}

int AddObjectFromFile(Scene& scene, const std::string& fileName, LoadReporter& reporter) {
  if (scene.LoadedCount >= MaxObjects) {
    reporter.ShowLoadMessage({ObjectNumberMessage, fileName, 0, 0, "the scene holds 100 objects"});
    return 0;
  }
  try {
    scene.Object(scene.LoadedCount + 1).SourcePath = fileName;
  } catch (const std::bad_alloc&) {
    // Not even the name fits: nothing is loaded and the scene stays as it was.
    reporter.ShowLoadMessage({LoadErrorMessage, fileName, 0, 0, "out of memory"});
    return 0;
  }
  scene.CurrentObject = scene.LoadedCount + 1;
  LoadObject(scene, scene.CurrentObject, fileName, reporter);
  scene.Object(scene.CurrentObject).Translation.Z = LoadedObjectDepth;
  return scene.CurrentObject;
}

}  // namespace kivo
