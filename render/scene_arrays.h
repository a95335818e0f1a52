#pragma once
// The scene as vertex arrays, kept by whoever shows frames and brought up to date with the scene
// before each one: the same pixels as DrawScene's immediate mode (the tests compare both on Mesa,
// pixel for pixel, frame after frame), in a fraction of the driver's time.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "render/gl_api.h"
#include "scene/scene_table.h"
#include "scene/view_settings.h"

namespace kivo {

// How DrawScene's calls are sent from arrays. A run of polygons of one colour (within one
// object) goes as triangles in one DrawArrays, the material set once before it: polygon
// v0 v1 ... vn as the triangles (v1 v2 v0), (v2 v3 v0), ..., which is how Mesa cuts a polygon
// itself, each triangle ending in the polygon's first vertex, whose light colours a flat-shaded
// triangle as it colours the polygon. Every vertex of a polygon carries its normal. A run of
// fewer than ShortestArrayRun triangles goes in immediate mode instead, each polygon with its
// normal and material as DrawScene sends it, from the moved vertices kept in the arrays: Mesa
// takes some 3 us for each DrawArrays after a change of material, against some 0.4 us for a
// small polygon in immediate mode, whose material changes it gathers with the vertices (a scene
// whose neighbouring polygons differ in colour drew 6x slower with a DrawArrays per polygon;
// bench/README.md). Points,
// lines and line strips go one primitive per DrawArrays with the state DrawScene sets for them,
// lit by the current normal: the last polygon's, made current before them and at the end of the
// frame, as immediate mode leaves it. A primitive whose arithmetic fails ends the drawing as it
// ends DrawScene's.
//
// Which parts follow the scene: every Update compares the scene with the copy of it the arrays
// were made from (the objects' translations, each primitive's kind, colour and vertices). A
// comparison, rather than a counter bumped by every operation that moves vertices, cannot miss
// a change, whatever made it (turns, motion steps, the modification, a load, a merge, a clear,
// the framing of a thumbnail, a test writing vertices); it costs one read of the vertices a
// frame, small beside the driver's work on them (bench/README.md). It also tells which primitives
// changed: an object whose primitives' kinds, colours or sizes or whose translation changed is
// made again, a primitive whose vertices alone moved is written again in place, and nothing
// else is touched.
class SceneArrays {
 public:
  // Following: the copy for comparing is kept and each Update changes only what changed. Once:
  // no copy; every Update makes everything again (for a single frame, as `t3g render` draws).
  enum class Use { Following, Once };
  explicit SceneArrays(Use use = Use::Following) : use_(use) {}

  // Runs of fewer triangles than this go in immediate mode (measured on llvmpipe).
  static constexpr std::size_t ShortestArrayRun = 16;

  // What the last Update did, for tests and benchmarks.
  struct Work {
    int ObjectsBuilt = 0;                  // made again from the scene
    std::int64_t PrimitivesRewritten = 0;  // written again in place
  };

  // Brings the arrays up to date with objects 1..LoadedCount of the scene.
  void Update(const Scene& scene);
  const Work& LastWork() const { return work_; }

  // Sends what DrawScene sends for the scene of the last Update; false when a primitive's
  // arithmetic failed and the drawing ended before it. Leaves the client arrays disabled.
  bool Draw(GlApi& gl, const MaterialSettings& material) const;

  // Update, then Draw: a SceneDrawer's work with the arrays kept.
  bool UpdateAndDraw(GlApi& gl, const Scene& scene, const MaterialSettings& material) {
    Update(scene);
    return Draw(gl, material);
  }

 private:
  static constexpr std::uint32_t NotInArrays = static_cast<std::uint32_t>(-1);

  // A primitive as the arrays were made from it; its vertices follow those of the primitives
  // before it in Object::Source. Small, as a still frame reads one for every primitive.
  struct Shape {
    std::uint8_t Kind = 0;
    std::int32_t Colour = 0;
    std::uint32_t Count = 0;            // vertices
    std::uint32_t First = NotInArrays;  // first vertex in Object::Positions, when it is there
  };

  enum class StepKind : std::uint8_t { Triangles, Points, Lines, LineStrip, ShortPolygon };
  // One group of calls: a run of triangles, one point or line primitive, or a polygon of fewer
  // than three vertices (it sets its normal and material and draws nothing).
  struct Step {
    StepKind Kind = StepKind::Triangles;
    std::int32_t Colour = 0;
    std::size_t First = 0;
    std::size_t Count = 0;
    Point3 Normal;                 // of a short polygon
    std::size_t FirstPolygon = 0;  // of a run of triangles, in Object::PolygonSizes
    std::size_t Polygons = 0;
  };

  struct Object {
    bool Built = false;
    bool Complete = true;  // false: the drawing ends after Steps
    Point3 Translation;
    std::vector<Shape> Shapes;
    std::vector<Point3> Source;  // the vertices as last seen, all primitives in order
    std::vector<Point3> Positions;
    std::vector<Point3> Normals;              // one per position; read for the triangles only
    std::vector<std::uint32_t> PolygonSizes;  // the vertices of each polygon in the runs
    std::vector<Step> Steps;
  };

  void Build(Object& object, const ObjectSlot& slot);
  // A short run's polygons in immediate mode.
  static void DrawPolygons(GlApi& gl, const Object& object, const Step& step,
                           const MaterialSettings& material);
  // Compares and writes changed primitives in place; false when the object must be made again.
  bool Follow(Object& object, const ObjectSlot& slot);

  Use use_;
  std::vector<Object> objects_;
  Work work_;
};

}  // namespace kivo
