// Draws the scene in immediate mode: each primitive's material, its flat normal and its moved
// vertices, ending the frame cleanly where the arithmetic fails.
#include "render/draw_scene.h"

#include <cmath>
#include <limits>
#include <vector>

namespace kivo {

namespace {

// Stores a double as a float; false when it is not a number or lies outside the float range
// (the arithmetic fault that ends a frame; checked here rather than trapped).
bool StoreSingle(double value, float& out) {
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(value);
  return true;
}

bool TranslatedVertex(const Point3& v, const Point3& t, Point3& out) {
  return StoreSingle(double(v.X) + double(t.X), out.X) &&
         StoreSingle(double(v.Y) + double(t.Y), out.Y) &&
         StoreSingle(double(v.Z) + double(t.Z), out.Z);
}

// The primitive's vertices moved by t into moved; false when one of them left the float range
// (then nothing must be sent). Each vertex is moved once and sent from moved.
bool MoveVertices(const Primitive& p, const Point3& t, std::vector<Point3>& moved) {
  moved.resize(p.Vertices.size());
  Point3* out = moved.data();
  for (const Point3& v : p.Vertices) {
    if (!TranslatedVertex(v, t, *out++)) return false;
  }
  return true;
}

void SendVertices(GlApi& gl, const std::vector<Point3>& moved) {
  for (const Point3& v : moved) gl.Vertex3f(v.X, v.Y, v.Z);
}

// The four material colours (ambient, diffuse, specular, emission) of one colour number.
using MaterialColours = std::array<std::array<float, 4>, 4>;

constexpr GlEnum MaterialParts[4] = {gl::AMBIENT, gl::DIFFUSE, gl::SPECULAR, gl::EMISSION};

MaterialColours ComputeMaterialColours(const MaterialSettings& material, std::int32_t colour) {
  const Rgb& base = BaseColour(colour);
  const float factors[4] = {material.AmbientFactor, material.DiffuseFactor, material.SpecularFactor,
                            material.EmissionFactor};
  MaterialColours colours;
  for (int i = 0; i < 4; ++i) {
    colours[i] = {static_cast<float>(double(base.R) * factors[i]),
                  static_cast<float>(double(base.G) * factors[i]),
                  static_cast<float>(double(base.B) * factors[i]), material.Transparency};
  }
  return colours;
}

void SendMaterial(GlApi& gl, const MaterialColours& colours, float shininess) {
  for (int i = 0; i < 4; ++i)
    gl.Materialfv(gl::FRONT_AND_BACK, MaterialParts[i], colours[i].data());
  gl.Materialf(gl::FRONT_AND_BACK, gl::SHININESS, shininess);
}

// What a frame needs again and again, worked out once per frame: the material colours of every
// colour number (a number outside the table is drawn as BaseColour draws it), and room for the
// moved vertices of one primitive.
struct FrameWork {
  std::array<MaterialColours, MaxColour + 1> Materials;
  float Shininess = 0.0f;
  std::vector<Point3> Moved;

  explicit FrameWork(const MaterialSettings& material) : Shininess(material.Shininess) {
    for (std::int32_t c = 0; c <= MaxColour; ++c)
      Materials[static_cast<std::size_t>(c)] = ComputeMaterialColours(material, c);
  }
  const MaterialColours& ForColour(std::int32_t colour) const {
    return Materials[colour < 0 || colour > MaxColour ? MaxColour
                                                      : static_cast<std::size_t>(colour)];
  }
};

// Sends one primitive; false when its arithmetic failed (then nothing of it was sent).
bool DrawPrimitive(GlApi& gl, const Primitive& p, const Point3& t, FrameWork& work) {
  switch (p.Kind) {
    case KindPoints:
      if (!MoveVertices(p, t, work.Moved)) return false;
      gl.PointSize(PrimitivePointSize);
      SendMaterial(gl, work.ForColour(p.Colour), work.Shininess);
      gl.Begin(gl::POINTS);
      break;
    case KindLineSegments:
    case KindLineStrip:
      if (!MoveVertices(p, t, work.Moved)) return false;
      gl.LineWidth(PrimitiveLineWidth);
      gl.Begin(p.Kind == KindLineSegments ? gl::LINES : gl::LINE_STRIP);
      SendMaterial(gl, work.ForColour(p.Colour), work.Shininess);
      break;
    case KindPolygon: {
      const std::optional<Point3> normal = ComputePolygonNormal(p);
      if (!normal || !MoveVertices(p, t, work.Moved)) return false;
      gl.Begin(gl::POLYGON);
      gl.Normal3f(normal->X, normal->Y, normal->Z);
      SendMaterial(gl, work.ForColour(p.Colour), work.Shininess);
      break;
    }
    default: return true;  // not a drawn kind
  }
  SendVertices(gl, work.Moved);
  gl.End();
  return true;
}

}  // namespace

void SetMaterial(GlApi& gl, const MaterialSettings& material, std::int32_t colour) {
  SendMaterial(gl, ComputeMaterialColours(material, colour), material.Shininess);
}

bool DrawOnePrimitive(GlApi& gl, const Primitive& p, const Point3& translation,
                      const MaterialSettings& material) {
  FrameWork work(material);
  return DrawPrimitive(gl, p, translation, work);
}

bool DrawScene(GlApi& gl, const Scene& scene, const MaterialSettings& material) {
  FrameWork work(material);
  for (int s = 1; s <= scene.LoadedCount && s <= MaxObjects; ++s) {
    const ObjectSlot& object = scene.Object(s);
    for (const Primitive& p : object.Primitives) {
      if (!DrawPrimitive(gl, p, object.Translation, work)) return false;
    }
  }
  return true;
}

}  // namespace kivo
