// The viewer's state at start as glTF export settings: its material, frustum and lights.

#include "cli/gltf_start_settings.h"

#include <algorithm>

#include "render/frame.h"
#include "render/light_settings.h"
#include "render/offscreen_frame.h"

namespace kivo::cli {

GltfExportSettings GltfStartSettings(bool withLights) {
  GltfExportSettings settings;
  const MaterialSettings material = StartupMaterial();
  settings.Material = {material.DiffuseFactor, material.EmissionFactor};
  const OffscreenFrameRequest window;  // the main window's start size gives the aspect
  const double aspect = double(window.OuterWidth) / double(window.OuterHeight);
  settings.View = FrustumView(aspect, ProjectionNear, ProjectionFar);
  settings.WithLights = withLights;
  const LightSettings lights;
  for (int i = 1; i <= 3; ++i) {
    const LightSource& light = lights.Light(i);
    if (!light.Enabled) continue;
    GltfLightSource source;
    source.Number = i;
    source.Diffuse = light.Diffuse;
    std::copy(light.Position, light.Position + 4, source.Position);
    std::copy(light.SpotDirection, light.SpotDirection + 3, source.SpotDirection);
    source.SpotCutoff = light.SpotCutoff;
    source.LinearAttenuation = i == 1 ? Light1LinearAttenuation : 0.0f;
    settings.Lights.push_back(source);
  }
  return settings;
}

}  // namespace kivo::cli
