// Draws the scene with vertex arrays for `t3g render`, pixel for pixel as DrawScene does.
#include "render/array_drawing.h"

#include <GL/gl.h>

#include <optional>
#include <vector>

#include "render/draw_scene.h"

namespace kivo {
namespace {

// The triangles of a run of polygons of one colour, with one normal per vertex.
class TriangleRun {
 public:
  bool Empty() const { return points_.empty(); }
  std::int32_t Colour() const { return colour_; }

  void Start(std::int32_t colour) { colour_ = colour; }

  // The polygon's fan, moved by t; false (and nothing added) when a vertex leaves the float range.
  bool Add(const Primitive& p, const Point3& normal, const Point3& t) {
    moved_.clear();
    for (const Point3& v : p.Vertices) {
      Point3 m;
      if (!Store(double(v.X) + double(t.X), m.X) || !Store(double(v.Y) + double(t.Y), m.Y) ||
          !Store(double(v.Z) + double(t.Z), m.Z))
        return false;
      moved_.push_back(m);
    }
    for (std::size_t i = 1; i + 1 < moved_.size(); ++i) {
      for (const Point3* v : {&moved_[i], &moved_[i + 1], &moved_[0]}) {
        points_.push_back(*v);
        normals_.push_back(normal);
      }
    }
    return true;
  }

  void Draw() {
    if (points_.empty()) return;
    glVertexPointer(3, GL_FLOAT, sizeof(Point3), points_.data());
    glNormalPointer(GL_FLOAT, sizeof(Point3), normals_.data());
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(points_.size()));
    points_.clear();
    normals_.clear();
  }

 private:
  // As DrawScene stores a sum: false when it is no number or outside the float range.
  static bool Store(double value, float& out) {
    if (!(value <= 3.4028234663852886e38 && value >= -3.4028234663852886e38)) return false;
    out = static_cast<float>(value);
    return true;
  }

  std::int32_t colour_ = 0;
  std::vector<Point3> moved_;
  std::vector<Point3> points_;
  std::vector<Point3> normals_;
};

bool IsArrayPolygon(const Primitive& p) { return p.Kind == KindPolygon && p.Vertices.size() >= 3; }

}  // namespace

bool DrawSceneWithArrays(GlApi& gl, const Scene& scene, const MaterialSettings& material) {
  static_assert(sizeof(Point3) == 3 * sizeof(float));
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_NORMAL_ARRAY);
  TriangleRun run;
  std::optional<Point3> lastNormal;  // of the last polygon sent from the arrays
  bool complete = true;
  for (int s = 1; complete && s <= scene.LoadedCount && s <= MaxObjects; ++s) {
    const ObjectSlot& object = scene.Object(s);
    for (const Primitive& p : object.Primitives) {
      if (!IsArrayPolygon(p)) {
        run.Draw();
        // Points and lines are lit with the current normal: the last polygon's, as in
        // immediate mode, where each polygon sets it (arrays leave it undefined).
        if (lastNormal) gl.Normal3f(lastNormal->X, lastNormal->Y, lastNormal->Z);
        lastNormal.reset();
        if (!DrawOnePrimitive(gl, p, object.Translation, material)) {
          complete = false;
          break;
        }
        continue;
      }
      const std::optional<Point3> normal = ComputePolygonNormal(p);
      if (!normal) {
        complete = false;
        break;
      }
      if (run.Empty() || run.Colour() != p.Colour) {
        run.Draw();
        run.Start(p.Colour);
        SetMaterial(gl, material, p.Colour);
      }
      if (!run.Add(p, *normal, object.Translation)) {
        complete = false;
        break;
      }
      lastNormal = normal;
    }
  }
  run.Draw();
  glDisableClientState(GL_NORMAL_ARRAY);
  glDisableClientState(GL_VERTEX_ARRAY);
  return complete;
}

}  // namespace kivo
