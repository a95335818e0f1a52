// Regrouping an object's primitives into glTF primitives, and their morph targets.

#include "export/gltf_geometry.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "export/gltf_morph_targets.h"
#include "scene/polygon_normal.h"

namespace kivo {
namespace {

bool Finite(const Point3& p) {
  return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
}

// glTF wants unit normals; the viewer's is the same direction at another length. A polygon whose
// three first vertices make no area has no direction to keep: it faces +Z.
Point3 UnitNormal(const Point3& n) {
  const double length = std::sqrt(double(n.X) * n.X + double(n.Y) * n.Y + double(n.Z) * n.Z);
  if (!(length > 0.0) || !std::isfinite(length)) return {0.0f, 0.0f, 1.0f};
  return {static_cast<float>(n.X / length), static_cast<float>(n.Y / length),
          static_cast<float>(n.Z / length)};
}

class PartBuilder {
 public:
  PartBuilder(GltfObjectGeometry& geometry, std::vector<GltfVertexPlace>& places)
      : geometry_(geometry), places_(places) {}

  // What the shared part of a mode and colour will hold at most, so that it grows once.
  void Expect(GltfMode mode, int colour, std::size_t vertices, std::size_t indices) {
    Sizes& sizes = expected_[static_cast<std::size_t>(mode)][static_cast<std::size_t>(colour)];
    sizes.Vertices += vertices;
    sizes.Indices += indices;
  }

  // The shared part of a mode and colour, made on first use.
  std::uint32_t Shared(GltfMode mode, int colour) {
    const auto m = static_cast<std::size_t>(mode);
    const auto c = static_cast<std::size_t>(colour);
    std::uint32_t& index = shared_[m][c];
    if (index == None) {
      index = Fresh(mode, colour);
      GltfPart& part = geometry_.Parts[index];
      part.Positions.reserve(expected_[m][c].Vertices);
      if (mode == GltfMode::Triangles) part.Normals.reserve(expected_[m][c].Vertices);
      part.Indices.reserve(expected_[m][c].Indices);
    }
    return index;
  }

  std::uint32_t Fresh(GltfMode mode, int colour) {
    GltfPart part;
    part.Mode = mode;
    part.Material = colour;
    geometry_.Parts.push_back(std::move(part));
    return static_cast<std::uint32_t>(geometry_.Parts.size() - 1);
  }

  // Appends the first `count` vertices of p (running numbers from `firstRunning`) to a part;
  // returns the index of the first in the part.
  std::uint32_t Append(std::uint32_t part, const Primitive& p, std::size_t count,
                       std::int64_t firstRunning, const Point3* normal) {
    GltfPart& target = geometry_.Parts[part];
    const auto first = static_cast<std::uint32_t>(target.Positions.size());
    for (std::size_t i = 0; i < count; ++i) {
      places_[static_cast<std::size_t>(firstRunning - 1) + i] = {part, first + std::uint32_t(i)};
      target.Positions.push_back(p.Vertices[i]);
      if (normal) target.Normals.push_back(*normal);
    }
    return first;
  }

 private:
  GltfObjectGeometry& geometry_;
  std::vector<GltfVertexPlace>& places_;
  static constexpr std::uint32_t None = 0xFFFFFFFFu;
  struct Sizes {
    std::size_t Vertices = 0;
    std::size_t Indices = 0;
  };
  std::array<std::array<Sizes, MaxColour + 1>, 5> expected_{};
  using Row = std::array<std::uint32_t, MaxColour + 1>;
  std::array<Row, 5> shared_ = [] {
    std::array<Row, 5> rows;
    for (Row& row : rows) row.fill(None);
    return rows;
  }();
};

// A colour outside the table is drawn as colour 15 by the viewer.
int DrawnColour(std::int32_t colour) {
  return (colour < 0 || colour > MaxColour) ? MaxColour : colour;
}

}  // namespace

GltfObjectGeometry BuildObjectGeometry(const ObjectSlot& object) {
  GltfObjectGeometry geometry;
  std::vector<GltfVertexPlace> places(static_cast<std::size_t>(object.TotalVertexCount()));
  PartBuilder parts(geometry, places);
  // The shared parts' sizes first (at most: some primitives may yet be left out); strips have
  // parts of their own.
  for (const Primitive& p : object.Primitives) {
    const std::size_t n = p.Vertices.size();
    const int c = DrawnColour(p.Colour);
    if (p.Kind == KindPoints) parts.Expect(GltfMode::Points, c, n, n);
    if (p.Kind == KindLineSegments) parts.Expect(GltfMode::Lines, c, n, n);
    if (p.Kind == KindPolygon && n >= 3) parts.Expect(GltfMode::Triangles, c, n, 3 * (n - 2));
  }
  std::int64_t running = 1;  // running number of the primitive's first vertex
  for (const Primitive& p : object.Primitives) {
    const std::int64_t first = running;
    running += p.VertexCount();
    const bool drawnKind = p.Kind >= KindPoints && p.Kind <= KindPolygon;
    bool finite = true;
    for (const Point3& v : p.Vertices) finite = finite && Finite(v);
    if (!drawnKind || !finite) {
      ++geometry.LeftOut;
      continue;
    }
    const int colour = DrawnColour(p.Colour);
    const std::size_t n = p.Vertices.size();
    switch (p.Kind) {
      case KindPoints: {
        if (n == 0) break;
        const std::uint32_t part = parts.Shared(GltfMode::Points, colour);
        const std::uint32_t at = parts.Append(part, p, n, first, nullptr);
        for (std::size_t i = 0; i < n; ++i)
          geometry.Parts[part].Indices.push_back(at + std::uint32_t(i));
        break;
      }
      case KindLineSegments: {
        const std::size_t used = n - n % 2;  // OpenGL ignores an odd last vertex
        if (used == 0) break;
        const std::uint32_t part = parts.Shared(GltfMode::Lines, colour);
        const std::uint32_t at = parts.Append(part, p, used, first, nullptr);
        for (std::size_t i = 0; i < used; ++i)
          geometry.Parts[part].Indices.push_back(at + std::uint32_t(i));
        break;
      }
      case KindLineStrip: {
        if (n < 2) break;
        // Strips cannot be joined without drawing a segment between them.
        const std::uint32_t part = parts.Fresh(GltfMode::LineStrip, colour);
        const std::uint32_t at = parts.Append(part, p, n, first, nullptr);
        for (std::size_t i = 0; i < n; ++i)
          geometry.Parts[part].Indices.push_back(at + std::uint32_t(i));
        break;
      }
      case KindPolygon: {
        const std::optional<Point3> normal = ComputePolygonNormal(p);
        if (!normal) {
          ++geometry.LeftOut;
          break;
        }
        if (n < 3) break;
        const Point3 unit = UnitNormal(*normal);
        const std::uint32_t part = parts.Shared(GltfMode::Triangles, colour);
        const std::uint32_t at = parts.Append(part, p, n, first, &unit);
        // A fan from the first vertex, as OpenGL draws a convex polygon.
        std::vector<std::uint32_t>& indices = geometry.Parts[part].Indices;
        for (std::size_t i = 1; i + 1 < n; ++i) {
          indices.push_back(at);
          indices.push_back(at + std::uint32_t(i));
          indices.push_back(at + std::uint32_t(i + 1));
        }
        break;
      }
    }
  }
  // The positions' bounds, which glTF requires, here on the object's own thread.
  for (GltfPart& part : geometry.Parts) {
    if (part.Positions.empty()) continue;
    part.Low = part.High = part.Positions[0];
    for (const Point3& v : part.Positions) {
      part.Low = {std::min(part.Low.X, v.X), std::min(part.Low.Y, v.Y), std::min(part.Low.Z, v.Z)};
      part.High = {std::max(part.High.X, v.X), std::max(part.High.Y, v.Y),
                   std::max(part.High.Z, v.Z)};
    }
  }
  AddMorphTargets(object, places, geometry);
  return geometry;
}

}  // namespace kivo
