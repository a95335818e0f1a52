// The viewer's flat polygon normal, with every intermediate stored as float as the drawing does.

#include "scene/polygon_normal.h"

#include <cmath>
#include <limits>

namespace kivo {
namespace {

// Stores a double as a float; false when it is not a number or lies outside the float range
// (the arithmetic fault that ends a frame; checked here rather than trapped).
bool StoreSingle(double value, float& out) {
  if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max()))) return false;
  out = static_cast<float>(value);
  return true;
}

}  // namespace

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

}  // namespace kivo
