#include "render/draw_scene.h"

#include <cmath>
#include <limits>
#include <utility>

namespace kivo {

const std::array<Rgb, 16> ColourTable = {{
    {0.0f, 0.0f, 0.0f},
    {0.0f, 0.0f, 0.5f},
    {0.0f, 0.5f, 0.0f},
    {0.0f, 0.5f, 0.5f},
    {0.5f, 0.0f, 0.0f},
    {0.5f, 0.0f, 0.5f},
    {0.5f, 0.5f, 0.0f},
    {0.5f, 0.5f, 0.5f},
    {0.1f, 0.1f, 0.1f},
    {0.1f, 0.1f, 1.0f},
    {0.1f, 1.0f, 0.1f},
    {0.1f, 1.0f, 1.0f},
    {1.0f, 0.1f, 0.1f},
    {1.0f, 0.1f, 1.0f},
    {1.0f, 1.0f, 0.1f},
    {1.0f, 1.0f, 1.0f},
}};

namespace {

constexpr float PointSize = 2.0f;
constexpr float LineWidth = 2.0f;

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

bool VerticesFit(const Primitive& p, const Point3& t) {
  Point3 moved;
  for (const Point3& v : p.Vertices) {
    if (!TranslatedVertex(v, t, moved)) return false;
  }
  return true;
}

// Call only after VerticesFit.
void SendVertices(GlApi& gl, const Primitive& p, const Point3& t) {
  Point3 moved;
  for (const Point3& v : p.Vertices) {
    TranslatedVertex(v, t, moved);
    gl.Vertex3f(moved.X, moved.Y, moved.Z);
  }
}

// Sends one primitive; false when its arithmetic failed (then nothing of it was sent).
bool DrawPrimitive(GlApi& gl, const Primitive& p, const Point3& t,
                   const MaterialSettings& material) {
  switch (p.Kind) {
    case KindPoints:
      if (!VerticesFit(p, t)) return false;
      gl.PointSize(PointSize);
      SetMaterial(gl, material, p.Colour);
      gl.Begin(gl::POINTS);
      break;
    case KindLineSegments:
    case KindLineStrip:
      if (!VerticesFit(p, t)) return false;
      gl.LineWidth(LineWidth);
      gl.Begin(p.Kind == KindLineSegments ? gl::LINES : gl::LINE_STRIP);
      SetMaterial(gl, material, p.Colour);
      break;
    case KindPolygon: {
      const std::optional<Point3> normal = ComputePolygonNormal(p);
      if (!normal || !VerticesFit(p, t)) return false;
      gl.Begin(gl::POLYGON);
      gl.Normal3f(normal->X, normal->Y, normal->Z);
      SetMaterial(gl, material, p.Colour);
      break;
    }
    default:
      return true;  // not a drawn kind
  }
  SendVertices(gl, p, t);
  gl.End();
  return true;
}

}  // namespace

const Rgb& BaseColour(std::int32_t colour) {
  if (colour < 0 || colour > MaxColour) return ColourTable[MaxColour];
  return ColourTable[static_cast<std::size_t>(colour)];
}

void SetMaterial(GlApi& gl, const MaterialSettings& material, std::int32_t colour) {
  const Rgb& base = BaseColour(colour);
  const std::pair<GlEnum, float> parts[4] = {{gl::AMBIENT, material.AmbientFactor},
                                             {gl::DIFFUSE, material.DiffuseFactor},
                                             {gl::SPECULAR, material.SpecularFactor},
                                             {gl::EMISSION, material.EmissionFactor}};
  for (const auto& [pname, factor] : parts) {
    const float values[4] = {static_cast<float>(double(base.R) * factor),
                             static_cast<float>(double(base.G) * factor),
                             static_cast<float>(double(base.B) * factor),
                             material.Transparency};
    gl.Materialfv(gl::FRONT_AND_BACK, pname, values);
  }
  gl.Materialf(gl::FRONT_AND_BACK, gl::SHININESS, material.Shininess);
}

std::optional<Point3> ComputePolygonNormal(const Primitive& polygon) {
  if (polygon.Vertices.size() < 3) return Point3{1.0f, 1.0f, 1.0f};
  const double x1 = polygon.Vertices[0].X, y1 = polygon.Vertices[0].Y, z1 = polygon.Vertices[0].Z;
  const double x2 = polygon.Vertices[1].X, y2 = polygon.Vertices[1].Y, z2 = polygon.Vertices[1].Z;
  const double x3 = polygon.Vertices[2].X, y3 = polygon.Vertices[2].Y, z3 = polygon.Vertices[2].Z;

  Point3 n;
  if (!StoreSingle(y1 * (z2 - z3) - y2 * (z1 - z3) + y3 * (z1 - z2), n.X) ||
      !StoreSingle(-(x1 * (z2 - z3) - x2 * (z1 - z3) + x3 * (z1 - z2)), n.Y) ||
      !StoreSingle(x1 * (y2 - y3) - x2 * (y1 - y3) + x3 * (y1 - y2), n.Z)) {
    return std::nullopt;
  }

  // The length is taken as the cube root of the sum of cubes, not the usual square root of
  // the sum of squares; the lighting of existing models depends on it.
  const double nx = n.X, ny = n.Y, nz = n.Z;
  float length = 0.0f;
  if (!StoreSingle(nx * nx * nx + ny * ny * ny + nz * nz * nz, length)) return std::nullopt;
  if (length < 0.0f) length = -length;
  if (length == 0.0f) length = 0.01f;
  if (!StoreSingle(std::cbrt(double(length)), length)) return std::nullopt;

  Point3 normal;
  if (!StoreSingle(nx / length, normal.X) || !StoreSingle(ny / length, normal.Y) ||
      !StoreSingle(nz / length, normal.Z)) {
    return std::nullopt;
  }
  return normal;
}

bool PolygonNormal(GlApi& gl, const Primitive& polygon) {
  const std::optional<Point3> normal = ComputePolygonNormal(polygon);
  if (!normal) return false;
  gl.Normal3f(normal->X, normal->Y, normal->Z);
  return true;
}

bool DrawScene(GlApi& gl, const Scene& scene, const MaterialSettings& material) {
  for (int s = 1; s <= scene.LoadedCount && s <= MaxObjects; ++s) {
    const ObjectSlot& object = scene.Object(s);
    for (const Primitive& p : object.Primitives) {
      if (!DrawPrimitive(gl, p, object.Translation, material)) return false;
    }
  }
  return true;
}

}  // namespace kivo
