// Framing a whole scene for a picture of its own: its bounds, its turn and its scale.

#include "render/fit_view.h"

#include <algorithm>
#include <cmath>

namespace kivo {
namespace {

constexpr double FittedHalfExtent = 100.0;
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

// The turn of the placed scene before it is framed; none leaves every coordinate exactly as it
// was (a turn by zero would still make a NaN of an infinite coordinate).
class ViewTurn {
 public:
  explicit ViewTurn(const FitOptions& options)
      : any_(options.TurnAboutY != 0.0 || options.TurnAboutX != 0.0),
        cosY_(std::cos(options.TurnAboutY)),
        sinY_(std::sin(options.TurnAboutY)),
        cosX_(std::cos(options.TurnAboutX)),
        sinX_(std::sin(options.TurnAboutX)) {}

  void Apply(double p[3]) const {
    if (!any_) return;
    const double x = cosY_ * p[0] + sinY_ * p[2];
    const double z = -sinY_ * p[0] + cosY_ * p[2];
    const double y = cosX_ * p[1] - sinX_ * z;
    p[2] = sinX_ * p[1] + cosX_ * z;
    p[0] = x;
    p[1] = y;
  }

 private:
  bool any_;
  double cosY_, sinY_, cosX_, sinX_;
};

void Placed(const ObjectSlot& object, const Point3& v, const ViewTurn& turn, double out[3]) {
  out[0] = double(v.X) + object.Translation.X;
  out[1] = double(v.Y) + object.Translation.Y;
  out[2] = double(v.Z) + object.Translation.Z;
  turn.Apply(out);
}

std::optional<SceneBounds> TurnedBounds(const Scene& scene, const ViewTurn& turn) {
  SceneBounds bounds;
  bool any = false;
  ForEachDrawnVertex(scene, [&](const ObjectSlot& object, const Point3& v) {
    double placed[3];
    Placed(object, v, turn, placed);
    if (!std::isfinite(placed[0]) || !std::isfinite(placed[1]) || !std::isfinite(placed[2])) return;
    for (int a = 0; a < 3; ++a) {
      bounds.Low[a] = any ? std::min(bounds.Low[a], placed[a]) : placed[a];
      bounds.High[a] = any ? std::max(bounds.High[a], placed[a]) : placed[a];
    }
    any = true;
  });
  if (!any) return std::nullopt;
  return bounds;
}

}  // namespace

std::optional<SceneBounds> DrawnSceneBounds(const Scene& scene) {
  return TurnedBounds(scene, ViewTurn(FitOptions{}));
}

bool FitSceneToView(Scene& scene, double aspect, const FitOptions& options) {
  const ViewTurn turn(options);
  const std::optional<SceneBounds> bounds = TurnedBounds(scene, turn);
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
  if (!(aspect > 0.0) || !std::isfinite(aspect)) aspect = 1.0;
  const double fill = options.Fill > 0.0 && options.Fill <= 1.0 ? options.Fill : FitFill;
  // At depth d the frustum shows x in +-d / 3 and y in +-d / (3 * aspect).
  const double needed = NearPlane * std::max(hx, hy * aspect) / fill;
  const double distance = hz + std::max(needed, NearestFace);

  for (int n = 1; n <= scene.LoadedCount && n <= MaxObjects; ++n) {
    ObjectSlot& object = scene.Object(n);
    for (Primitive& p : object.Primitives) {
      if (!Drawn(p)) continue;
      for (Point3& v : p.Vertices) {
        double placed[3];
        Placed(object, v, turn, placed);
        v.X = static_cast<float>((placed[0] - centre[0]) * scale);
        v.Y = static_cast<float>((placed[1] - centre[1]) * scale);
        v.Z = static_cast<float>((placed[2] - centre[2]) * scale);
      }
    }
    object.Translation = {0.0f, 0.0f, static_cast<float>(-distance)};
  }
  return true;
}

}  // namespace kivo
