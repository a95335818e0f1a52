#pragma once
// Hands the three light sources to OpenGL, once per frame.

#include "render/gl_api.h"
#include "render/light_settings.h"

namespace kivo {

// For lights 1, 2, 3 in turn: a switched-off light is disabled; a switched-on one is copied
// whole into EditedLight and passed to OpenGL from that copy, then enabled. Afterwards
// EditedLight equals the highest-numbered enabled light, or is unchanged when none is on.
// Values go to OpenGL unchecked: OpenGL itself keeps the previous value of one it rejects.
void SetupLights(GlApi& gl, LightSettings& lights);

}  // namespace kivo
