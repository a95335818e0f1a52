#pragma once
// The scene in memory: a fixed table of up to 100 objects, each the content of one T3G file.
//
// Objects are numbered 1..MaxObjects; objects 1..LoadedCount are in use. The linked lists of
// primitives and motion groups of the file format are kept as vectors in file order.

#include <cstdint>
#include <string>
#include <vector>

#include "scene/one_based.h"
#include "scene/vertex_store.h"

namespace kivo {

constexpr int MaxObjects = 100;
constexpr int MaxGroupNumber = 100;   // group numbers run 1..100
constexpr int DefaultStepCount = 10;  // steps in one run of a motion
constexpr int MaxPrimitiveVertices = 500;
constexpr int MaxGroupVertexNumbers = 200;
constexpr int MaxColour = 15;

struct Point3 {
  float X = 0.0f;
  float Y = 0.0f;
  float Z = 0.0f;
  bool operator==(const Point3&) const = default;
};

// A primitive's vertices. The loader builds them on one store per object; a list built without
// an allocator, or copied from another, lives on the general heap. Lists compare by their
// vertices only.
using VertexList = std::vector<Point3, VertexAllocator<Point3>>;

// Kinds of primitive that are drawn; any other value is kept but not drawn.
enum PrimitiveKind : std::uint8_t {
  KindPoints = 1,
  KindLineSegments = 2,
  KindLineStrip = 3,
  KindPolygon = 4,
};

// One type-2 record of a file.
struct Primitive {
  std::int32_t Id = 0;    // scan-line number of the record in its file; the saver finds it by this
  std::uint8_t Kind = 0;  // the file's integer reduced to its low 8 bits
  std::int32_t Colour = 0;  // index into the colour table, 0..15
  VertexList Vertices;

  std::int32_t VertexCount() const { return static_cast<std::int32_t>(Vertices.size()); }
  bool operator==(const Primitive&) const = default;
};

// One type-3 record of a file.
struct MotionGroup {
  std::int32_t GroupNumber = 0;             // 1..100
  Point3 Step;                              // displacement per step along the object's axes
  std::vector<std::int32_t> VertexNumbers;  // ascending running numbers of the vertices it moves

  std::int32_t NumberCount() const { return static_cast<std::int32_t>(VertexNumbers.size()); }
  bool operator==(const MotionGroup&) const = default;
};

// MotionState entry values: -1 the object has no group of that number, 0 at rest, k > 0 running.
constexpr std::int32_t MotionAbsent = -1;
constexpr std::int32_t MotionAtRest = 0;

using Axes3 = float[3][3];

struct ObjectSlot {
  std::vector<Primitive> Primitives;      // in file order
  std::vector<MotionGroup> MotionGroups;  // in file order
  OneBased<std::int32_t, MaxGroupNumber> MotionState;
  std::int32_t StepCount = DefaultStepCount;
  // Row r is the current direction of what was the object's X, Y or Z axis at load.
  float Axes[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Point3 Translation;  // placement in the scene, added to every vertex when drawing
  // The path of the file behind the object, kept whole (a cut path would make the saver read
  // the wrong file, or none). Clearing the object keeps it.
  std::string SourcePath;

  std::int32_t PrimitiveCount() const { return static_cast<std::int32_t>(Primitives.size()); }
  // Number of vertices through all primitives (the highest running number).
  std::int64_t TotalVertexCount() const;
};

struct Scene {
  OneBased<ObjectSlot, MaxObjects> SceneTable;
  std::int32_t LoadedCount = 0;    // objects 1..LoadedCount are in use
  std::int32_t CurrentObject = 0;  // the object loaded last; the viewer sets 1 at start

  ObjectSlot& Object(int n) { return SceneTable[n]; }
  const ObjectSlot& Object(int n) const { return SceneTable[n]; }
};

// Releases object n's primitives and motion groups; MotionState, Axes, Translation and
// SourcePath stay. Does nothing for n outside 1..MaxObjects.
void ClearObject(Scene& scene, int n);

// Clears every object and sets LoadedCount to 0; CurrentObject and the source paths stay.
void ClearScene(Scene& scene);

// The first primitive of object n whose Id is id; nullptr when none has it (or n is out of
// range). A record that matches no primitive has no vertices in the scene: another primitive's
// would be the wrong ones.
Primitive* FindPrimitive(Scene& scene, int n, std::int32_t id);
const Primitive* FindPrimitive(const Scene& scene, int n, std::int32_t id);

}  // namespace kivo
