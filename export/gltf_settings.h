#pragma once
// What the glTF export takes besides the scene, as plain values: the material factors, the
// start view and the lights, in the viewer's own plain settings (scene/view_settings.h), so this
// layer needs nothing of the drawing.

#include <cmath>
#include <vector>

#include "scene/view_settings.h"

namespace kivo {

// The start view's perspective frustum, symmetric about -Z.
struct GltfView {
  double VerticalFov = 0.0;  // radians
  double Aspect = 1.0;       // width over height
  double Near = ProjectionNear;
  double Far = ProjectionFar;
};

// The view of glFrustum(-1, 1, -1/aspect, 1/aspect, near, far): the top edge stands 1/aspect
// above the axis at the near plane.
inline GltfView FrustumView(double aspect, double near, double far) {
  return {2.0 * std::atan((1.0 / aspect) / near), aspect, near, far};
}

struct GltfExportSettings {
  // Of the material, glTF carries the diffuse factor (base colour = colour x it) and the
  // emission factor (emission = colour x it); the others have no place in its model.
  MaterialSettings Material = StartupMaterial();
  GltfView View = FrustumView(double(StartOuterWidth) / double(StartOuterHeight), ProjectionNear,
                              ProjectionFar);  // the main window's at start
  // With WithLights, the enabled ones are written as KHR_lights_punctual, each as the viewer
  // hands it to OpenGL (light 1 with its fall-off, Light1LinearAttenuation). A spot cut-off of
  // 180, or one OpenGL refuses, gives a point light.
  bool WithLights = false;
  LightSettings Lights;
  // Metres per scene unit: every object, the camera and the lights are written this much
  // larger, about the middle of the scene's bounding box, which stands at the origin.
  double Scale = 1.0;
};

}  // namespace kivo
