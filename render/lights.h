#pragma once
// Hands the three light sources to OpenGL, once per frame.

#include "render/gl_api.h"
#include "scene/view_settings.h"

namespace kivo {

// For lights 1, 2, 3 in turn: a switched-off light is disabled; a switched-on one is passed to
// OpenGL, then enabled. The settings are only read (the light dialog's copy of the last enabled
// light is taken by the viewer's tick, CopyLastEnabledLight).
// Values go to OpenGL unchecked: OpenGL itself keeps the previous value of one it rejects.
void SetupLights(GlApi& gl, const LightSettings& lights);

}  // namespace kivo
