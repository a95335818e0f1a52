// The scene's vertex arrays: made, followed and drawn.
#include "render/scene_arrays.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>

#include "render/draw_scene.h"
#include "scene/polygon_normal.h"

namespace kivo {
namespace {

// As DrawScene stores a vertex plus the translation: false when a sum is no number or outside
// the float range.
bool Move(const Point3& v, const Point3& t, Point3& out) {
  constexpr double Largest = std::numeric_limits<float>::max();
  const double x = double(v.X) + double(t.X), y = double(v.Y) + double(t.Y),
               z = double(v.Z) + double(t.Z);
  // The tests are written as "within range" and then negated because a NaN fails every comparison,
  // so NaN and infinity are refused along with overflow. The sum is taken in double, where it
  // cannot overflow: 3e38 + 3e38 gives 6e38, above the largest float of about 3.4e38, and is
  // refused before the narrowing casts.
  if (!(std::fabs(x) <= Largest && std::fabs(y) <= Largest && std::fabs(z) <= Largest))
    return false;
  out = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
  return true;
}

// out must have room for all of p's vertices. On failure the vertices before the bad one are
// already written, so callers pass a scratch buffer and copy from it only after success.
bool MoveAll(const Primitive& p, const Point3& t, Point3* out) {
  for (const Point3& v : p.Vertices) {
    if (!Move(v, t, *out++)) return false;
  }
  return true;
}

// Comparing bits keeps a NaN translation equal to itself; with == such an object would be made
// again at every Update.
bool SameBits(const Point3& a, const Point3& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// Bit for bit (a NaN equals itself, -0 differs from 0); in line, since most primitives are short
// and a still frame compares every one.
bool SameVertices(const Point3* a, const Point3* b, std::size_t n) {
  // Guarantees that a point is exactly three 32-bit words without padding, so the copies below
  // cover it whole.
  static_assert(sizeof(Point3) == 3 * sizeof(std::uint32_t));
  std::uint32_t differ = 0;
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t x[3], y[3];
    std::memcpy(x, &a[i], sizeof x);
    std::memcpy(y, &b[i], sizeof y);
    differ |= (x[0] ^ y[0]) | (x[1] ^ y[1]) | (x[2] ^ y[2]);
  }
  return differ == 0;
}

bool IsFan(const Primitive& p) { return p.Kind == KindPolygon && p.Vertices.size() >= 3; }

// A polygon of n vertices gives n - 2 triangles: 4 vertices give 6, 5 give 9. The subtraction is
// unsigned and would wrap below 2, so IsFan is tested first.
std::size_t FanVertices(std::size_t polygonVertices) { return (polygonVertices - 2) * 3; }

// The polygon's triangles (v1 v2 v0), (v2 v3 v0), ... from its moved vertices, each vertex with
// the normal.
void WriteFan(const Point3* moved, std::size_t n, const Point3& normal, Point3* positions,
              Point3* normals) {
  // For n = 4, i = 1 writes v1 v2 v0 and i = 2 writes v2 v3 v0. DrawPolygons reads the polygon
  // back from this exact order.
  for (std::size_t i = 1; i + 1 < n; ++i) {
    *positions++ = moved[i];
    *positions++ = moved[i + 1];
    *positions++ = moved[0];
  }
  for (std::size_t i = 0; i < FanVertices(n); ++i) *normals++ = normal;
}

}  // namespace

// Walks the primitives once, filling two records: Shapes and Source, which Follow compares with,
// and Positions, Normals and Steps, which Draw sends. The vectors are cleared first, so whatever a
// Follow that gave up halfway left behind is discarded.
void SceneArrays::Build(Object& object, const ObjectSlot& slot) {
  ++work_.ObjectsBuilt;
  object.Built = true;
  object.Complete = true;
  object.Translation = slot.Translation;
  object.Shapes.clear();
  object.Source.clear();
  object.Positions.clear();
  object.Normals.clear();
  object.Steps.clear();
  object.PolygonSizes.clear();
  const bool keepCopy = use_ == Use::Following;
  if (keepCopy) object.Shapes.reserve(slot.Primitives.size());
  std::vector<Point3> moved;
  for (const Primitive& p : slot.Primitives) {
    Shape shape;
    shape.Kind = p.Kind;
    shape.Colour = p.Colour;
    shape.Count = static_cast<std::uint32_t>(p.Vertices.size());
    if (keepCopy) object.Source.insert(object.Source.end(), p.Vertices.begin(), p.Vertices.end());
    // After a failure the remaining primitives add no steps, but their shapes and vertices are
    // still recorded, so Follow can notice when one of them changes.
    if (object.Complete) {
      const bool drawn = p.Kind == KindPolygon || p.Kind == KindPoints ||
                         p.Kind == KindLineSegments || p.Kind == KindLineStrip;
      // A primitive of any other kind is neither moved nor able to fail; it leaves no step and
      // does not break a run of polygons.
      std::optional<Point3> normal;
      if (p.Kind == KindPolygon) normal = ComputePolygonNormal(p);
      moved.resize(p.Vertices.size());
      if (drawn &&
          ((p.Kind == KindPolygon && !normal) || !MoveAll(p, object.Translation, moved.data()))) {
        object.Complete = false;  // the drawing ends before this primitive
      } else if (IsFan(p)) {
        // A run grows only while the last step is triangles of the same colour, which keeps its
        // vertices contiguous in Positions. A triangle and then a quad of one colour make one step
        // with Count 9, Polygons 2 and sizes 3 and 4.
        if (object.Steps.empty() || object.Steps.back().Kind != StepKind::Triangles ||
            object.Steps.back().Colour != p.Colour)
          object.Steps.push_back({StepKind::Triangles,
                                  p.Colour,
                                  object.Positions.size(),
                                  0,
                                  {},
                                  object.PolygonSizes.size(),
                                  0});
        shape.First = static_cast<std::uint32_t>(object.Positions.size());
        const std::size_t n = FanVertices(p.Vertices.size());
        object.Positions.resize(shape.First + n);
        object.Normals.resize(shape.First + n);
        WriteFan(moved.data(), moved.size(), *normal, &object.Positions[shape.First],
                 &object.Normals[shape.First]);
        object.Steps.back().Count += n;
        object.Steps.back().Polygons += 1;
        object.PolygonSizes.push_back(static_cast<std::uint32_t>(p.Vertices.size()));
      } else if (p.Kind == KindPolygon) {
        // Shape.First stays NotInArrays here, which is how Follow knows that this polygon cannot
        // be rewritten in place.
        object.Steps.push_back({StepKind::ShortPolygon, p.Colour, 0, 0, *normal});
      } else if (drawn) {
        const StepKind kind = p.Kind == KindPoints         ? StepKind::Points
                              : p.Kind == KindLineSegments ? StepKind::Lines
                                                           : StepKind::LineStrip;
        shape.First = static_cast<std::uint32_t>(object.Positions.size());
        object.Steps.push_back({kind, p.Colour, shape.First, moved.size(), {}});
        object.Positions.insert(object.Positions.end(), moved.begin(), moved.end());
        // Pads Normals to the length of Positions, so that one index serves both arrays for the
        // triangles that come later.
        object.Normals.resize(object.Positions.size());
      }
    }
    if (keepCopy) object.Shapes.push_back(shape);
  }
}

// Returning false halfway, with some primitives already rewritten, does no harm: Update then calls
// Build, which replaces the whole object.
bool SceneArrays::Follow(Object& object, const ObjectSlot& slot) {
  if (use_ != Use::Following || !object.Built || object.Shapes.size() != slot.Primitives.size() ||
      !SameBits(object.Translation, slot.Translation))
    return false;
  std::vector<Point3> moved;
  Point3* copy = object.Source.data();
  // copy advances by the recorded count on every turn, including the continue below, so it stays
  // on primitive i's vertices in Source.
  for (std::size_t i = 0; i < slot.Primitives.size(); copy += object.Shapes[i++].Count) {
    const Primitive& p = slot.Primitives[i];
    const Shape& shape = object.Shapes[i];
    // An equal count is also what lets new vertices fit the old place, and what keeps a fan at
    // three vertices or more.
    if (p.Kind != shape.Kind || p.Colour != shape.Colour || p.Vertices.size() != shape.Count)
      return false;
    const std::size_t bytes = shape.Count * sizeof(Point3);
    if (SameVertices(p.Vertices.data(), copy, shape.Count)) continue;
    // A changed primitive is written in place when it keeps its place in the arrays: a drawn
    // one whose arithmetic still holds, in an object drawn whole. Anything else (a short
    // polygon's normal in its step, a primitive that now fails or no longer fails) makes the
    // object again.
    const bool drawn = p.Kind == KindPolygon || p.Kind == KindPoints ||
                       p.Kind == KindLineSegments || p.Kind == KindLineStrip;
    if (drawn) {
      // In an object that is not complete, the change may be the one that cures the failure and
      // lets more be drawn.
      if (!object.Complete || shape.First == NotInArrays) return false;
      moved.resize(p.Vertices.size());
      if (!MoveAll(p, object.Translation, moved.data())) return false;
      if (p.Kind == KindPolygon) {
        const std::optional<Point3> normal = ComputePolygonNormal(p);
        if (!normal) return false;
        WriteFan(moved.data(), moved.size(), *normal, &object.Positions[shape.First],
                 &object.Normals[shape.First]);
      } else {
        std::memcpy(&object.Positions[shape.First], moved.data(), bytes);
      }
      ++work_.PrimitivesRewritten;
    }
    // Refreshed for undrawn kinds too; otherwise the same difference would be found again at each
    // Update.
    std::memcpy(copy, p.Vertices.data(), bytes);
  }
  return true;
}

void SceneArrays::Update(const Scene& scene) {
  work_ = {};
  const int count = std::max(0, std::min<int>(scene.LoadedCount, MaxObjects));
  // Growing adds objects with Built false, which Follow refuses and Build then fills; shrinking
  // drops those past the loaded count. Slots are numbered from 1, the vector from 0.
  objects_.resize(static_cast<std::size_t>(count));
  for (int s = 1; s <= count; ++s) {
    Object& object = objects_[static_cast<std::size_t>(s - 1)];
    const ObjectSlot& slot = scene.Object(s);
    if (!Follow(object, slot)) Build(object, slot);
  }
}

void SceneArrays::DrawPolygons(GlApi& gl, const Object& object, const Step& step,
                               const MaterialSettings& material) {
  const Point3* fan = object.Positions.data() + step.First;
  const Point3* normal = object.Normals.data() + step.First;
  for (std::size_t k = 0; k < step.Polygons; ++k) {
    const std::size_t n = object.PolygonSizes[step.FirstPolygon + k];
    gl.Begin(gl::POLYGON);
    gl.Normal3f(normal->X, normal->Y, normal->Z);
    SetMaterial(gl, material, step.Colour);
    // The fan (v1 v2 v0), (v2 v3 v0), ... holds v0 third, v1 first and each next vertex second.
    gl.Vertex3f(fan[2].X, fan[2].Y, fan[2].Z);
    gl.Vertex3f(fan[0].X, fan[0].Y, fan[0].Z);
    // For a quad, the two calls above send v0 and v1, then t = 0 sends fan[1] = v2 and t = 1 sends
    // fan[4] = v3.
    for (std::size_t t = 0; t + 2 < n; ++t)
      gl.Vertex3f(fan[3 * t + 1].X, fan[3 * t + 1].Y, fan[3 * t + 1].Z);
    gl.End();
    fan += 3 * (n - 2);
    normal += 3 * (n - 2);
  }
}

bool SceneArrays::Draw(GlApi& gl, const MaterialSettings& material) const {
  gl.EnableClientState(gl::VERTEX_ARRAY);
  gl.EnableClientState(gl::NORMAL_ARRAY);
  bool normalArray = true;
  // The normal of the last triangle sent: the current normal as immediate mode would leave it,
  // made current before anything is lit by it (arrays leave the current normal undefined).
  Point3 lastNormal;
  bool lastNormalPending = false;
  // Must run before anything but a triangle run is sent: the normals stored for points and lines
  // are only padding and must not light them. Clearing the pending flag keeps an older normal from
  // later replacing a newer one.
  auto makeNormalCurrent = [&] {
    if (normalArray) {
      gl.DisableClientState(gl::NORMAL_ARRAY);
      normalArray = false;
    }
    if (lastNormalPending) gl.Normal3f(lastNormal.X, lastNormal.Y, lastNormal.Z);
    lastNormalPending = false;
  };
  bool complete = true;
  for (const Object& object : objects_) {
    // Set anew for each object, as a step's First counts from the start of its own object's
    // arrays. An empty object has no element 0 to point at.
    if (!object.Positions.empty()) {
      gl.VertexPointer(&object.Positions[0].X);
      gl.NormalPointer(&object.Normals[0].X);
    }
    for (const Step& step : object.Steps) {
      const int first = static_cast<int>(step.First), count = static_cast<int>(step.Count);
      switch (step.Kind) {
        case StepKind::Triangles:
          // Count is in vertices, so the limit is 48: seven quads (42) go in immediate mode, eight
          // (48) as one array.
          if (step.Count < ShortestArrayRun * 3) {
            DrawPolygons(gl, object, step, material);
            lastNormalPending = false;  // each polygon made its normal current
            break;
          }
          // An earlier point, line or short polygon step may have switched the normal array off.
          if (!normalArray) {
            gl.EnableClientState(gl::NORMAL_ARRAY);
            normalArray = true;
          }
          SetMaterial(gl, material, step.Colour);
          gl.DrawArrays(gl::TRIANGLES, first, count);
          lastNormal = object.Normals[step.First + step.Count - 1];
          lastNormalPending = true;
          break;
        case StepKind::ShortPolygon:
          makeNormalCurrent();
          gl.Normal3f(step.Normal.X, step.Normal.Y, step.Normal.Z);
          SetMaterial(gl, material, step.Colour);
          break;
        case StepKind::Points:
          makeNormalCurrent();
          gl.PointSize(PrimitivePointSize);
          SetMaterial(gl, material, step.Colour);
          gl.DrawArrays(gl::POINTS, first, count);
          break;
        case StepKind::Lines:
        case StepKind::LineStrip:
          makeNormalCurrent();
          gl.LineWidth(PrimitiveLineWidth);
          SetMaterial(gl, material, step.Colour);
          gl.DrawArrays(step.Kind == StepKind::Lines ? gl::LINES : gl::LINE_STRIP, first, count);
          break;
      }
    }
    // A failure ends the whole drawing, so later objects are not sent either.
    if (!object.Complete) {
      complete = false;
      break;
    }
  }
  // Reached after an early end too, so the current normal and the disabled arrays are left the
  // same way in both cases.
  makeNormalCurrent();
  gl.DisableClientState(gl::VERTEX_ARRAY);
  return complete;
}

}  // namespace kivo
