#pragma once
// Framing a whole scene for a picture of its own, as thumbnails want: the scene is moved and
// scaled so that its bounding box fills the picture at the viewer's projection (near plane 3,
// the picture's proportions), whatever the models' size and placement.

#include <optional>

#include "scene/scene_table.h"

namespace kivo {

struct SceneBounds {
  double Low[3] = {0, 0, 0};  // the corners of the drawn vertices, each placed by its object
  double High[3] = {0, 0, 0};
};

// The bounds of every vertex that the frame draws (kinds 1 to 4 of objects 1..LoadedCount,
// each moved by its object's Translation); nothing when no finite vertex is drawn.
std::optional<SceneBounds> DrawnSceneBounds(const Scene& scene);

// How much of the picture's smaller side the box's front face takes: a small margin keeps
// smoothed lines and points on the picture.
inline constexpr double FitFill = 0.9;

// How the scene is framed: how much of the picture its box's front face takes, and from where
// it is seen. The turns, in radians, are applied to the placed scene before it is framed:
// first about the viewer's Y axis (positive brings the scene's left side forward), then about
// its X axis (positive tips the top towards the viewer).
struct FitOptions {
  double Fill = FitFill;
  double TurnAboutY = 0.0;
  double TurnAboutX = 0.0;
};

// Seen from three-quarter above, front right: a box shows its front, its right side and its
// top, each at another angle to the viewer, so each takes another shade under a light from the
// viewer. 35 degrees round and 25 degrees down, as a product is shown.
inline constexpr double ThreeQuarterTurnAboutY = -0.6109;  // -35 degrees
inline constexpr double ThreeQuarterTurnAboutX = 0.4363;   // 25 degrees

// Moves and scales the scene's geometry in place so that its bounding box (of the turned scene)
// is centred in front of the viewer, its largest half-extent 100 units, and its front face fills
// options.Fill of a picture of the given proportions (width / height). Every object's
// Translation becomes (0, 0, -distance); the vertices are stored relative to that. Returns false
// and changes nothing when the scene draws no vertex.
bool FitSceneToView(Scene& scene, double aspect, const FitOptions& options = {});

}  // namespace kivo
