#pragma once
// What the glTF export takes besides the scene, as plain values: the material factors, the
// start view and the lights. The caller fills them from the viewer's own settings, so this layer
// needs nothing of the drawing.

#include <cmath>
#include <vector>

#include "scene/colour_table.h"

namespace kivo {

// The material factors that glTF can carry (the others have no place in its model).
struct GltfMaterialFactors {
  float DiffuseFactor = 0.9f;   // base colour = colour x this
  float EmissionFactor = 0.1f;  // emission = colour x this
};

// The start view's perspective frustum, symmetric about -Z.
struct GltfView {
  double VerticalFov = 0.0;  // radians
  double Aspect = 1.0;       // width over height
  double Near = 3.0;
  double Far = 20000.0;
};

// The view of glFrustum(-1, 1, -1/aspect, 1/aspect, near, far): the top edge stands 1/aspect
// above the axis at the near plane.
inline GltfView FrustumView(double aspect, double near, double far) {
  return {2.0 * std::atan((1.0 / aspect) / near), aspect, near, far};
}

// One enabled light, as the viewer hands it to OpenGL.
struct GltfLightSource {
  int Number = 1;  // 1..3, for its name
  Rgb Diffuse;
  float Position[4] = {0.0f, 0.0f, 1000.0f, 1.0f};  // W = 0: directional
  float SpotDirection[3] = {0.0f, 0.0f, -1.0f};
  float SpotCutoff = 180.0f;       // degrees; 180 (or a value OpenGL refuses) gives a point light
  float LinearAttenuation = 0.0f;  // the viewer's fall-off 1 / (1 + a d)
};

struct GltfExportSettings {
  GltfMaterialFactors Material;
  GltfView View = FrustumView(795.0 / 567.0, 3.0, 20000.0);  // the main window's at start
  bool WithLights = false;  // write the lights as KHR_lights_punctual
  std::vector<GltfLightSource> Lights;
};

}  // namespace kivo
