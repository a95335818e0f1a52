// Moves and scales a scene so that its drawn vertices fill a picture at the viewer's projection.
#include "render/fit_view.h"

#include <algorithm>
#include <cmath>

namespace kivo {
namespace {

constexpr double FittedHalfExtent = 100.0;
// Has to equal ProjectionNear in render/frame.h, or the distance would be worked out for a
// different frustum.
constexpr double NearPlane = 3.0;  // the viewer's frustum (render/frame.cpp)
// The box's front face never comes closer than this to the eye, well past the near plane.
constexpr double NearestFace = 10.0;

bool Drawn(const Primitive& p) { return p.Kind >= KindPoints && p.Kind <= KindPolygon; }

template <typename Visit>
void ForEachDrawnVertex(const Scene& scene, Visit visit) {
  for (int n = 1; n <= scene.LoadedCount && n <= MaxObjects; ++n) {
    const ObjectSlot& object = scene.Object(n);
    for (const Primitive& p : object.Primitives) {
      if (!Drawn(p)) continue;
      for (const Point3& v : p.Vertices) visit(object, v);
    }
  }
}

}  // namespace

std::optional<SceneBounds> DrawnSceneBounds(const Scene& scene) {
  SceneBounds bounds;
  bool any = false;
  ForEachDrawnVertex(scene, [&](const ObjectSlot& object, const Point3& v) {
    const double placed[3] = {double(v.X) + object.Translation.X,
                              double(v.Y) + object.Translation.Y,
                              double(v.Z) + object.Translation.Z};
    if (!std::isfinite(placed[0]) || !std::isfinite(placed[1]) || !std::isfinite(placed[2])) return;
    for (int a = 0; a < 3; ++a) {
      // The first finite vertex sets both corners; starting from the zeros of SceneBounds would
      // pull the origin into the box.
      bounds.Low[a] = any ? std::min(bounds.Low[a], placed[a]) : placed[a];
      bounds.High[a] = any ? std::max(bounds.High[a], placed[a]) : placed[a];
    }
    any = true;
  });
  if (!any) return std::nullopt;
  return bounds;
}

bool FitSceneToView(Scene& scene, double aspect) {
  const std::optional<SceneBounds> bounds = DrawnSceneBounds(scene);
  if (!bounds) return false;
  double centre[3], half[3];
  for (int a = 0; a < 3; ++a) {
    centre[a] = (bounds->Low[a] + bounds->High[a]) / 2.0;
    half[a] = (bounds->High[a] - bounds->Low[a]) / 2.0;
  }
  const double largest = std::max({half[0], half[1], half[2]});
  // A single point has no size to fill the picture with: it is only centred.
  const double scale = largest > 0.0 && std::isfinite(largest) ? FittedHalfExtent / largest : 1.0;
  const double hx = half[0] * scale, hy = half[1] * scale, hz = half[2] * scale;
  // Written as a negated comparison so that NaN is caught as well as zero and negative values.
  if (!(aspect > 0.0) || !std::isfinite(aspect)) aspect = 1.0;
  // At depth d the frustum shows x in +-d / 3 and y in +-d / (3 * aspect).
  const double needed = NearPlane * std::max(hx, hy * aspect) / FitFill;
  // Half-extents 50, 25, 10 are scaled by 2 to 100, 50, 20. With aspect 2, needed is 3 * max(100,
  // 100) / 0.9 = 333.3 and the distance 353.3. The front face is then at depth 333.3, where x
  // reaches +-111.1, so 100 takes 0.9 of it.
  const double distance = hz + std::max(needed, NearestFace);

  for (int n = 1; n <= scene.LoadedCount && n <= MaxObjects; ++n) {
    ObjectSlot& object = scene.Object(n);
    const double t[3] = {object.Translation.X, object.Translation.Y, object.Translation.Z};
    for (Primitive& p : object.Primitives) {
      if (!Drawn(p)) continue;
      for (Point3& v : p.Vertices) {
        v.X = static_cast<float>((v.X + t[0] - centre[0]) * scale);
        v.Y = static_cast<float>((v.Y + t[1] - centre[1]) * scale);
        v.Z = static_cast<float>((v.Z + t[2] - centre[2]) * scale);
      }
    }
    object.Translation = {0.0f, 0.0f, static_cast<float>(-distance)};
  }
  return true;
}

}  // namespace kivo
