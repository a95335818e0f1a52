#pragma once
// The frame of one timer tick: drawn as every frame is, then the changes that show in the next
// one. Only the tick moves the view on; any other paint (a size change, an expose, a capture)
// draws the scene as it stands.

#include "render/gl_api.h"
#include "render/scene_arrays.h"
#include "viewer/app_state.h"

namespace kivo {

// RenderFrame of the state as it stands, from the view's arrays (brought up to date first), then
// the light dialog's copy of the last enabled light (CopyLastEnabledLight) and one step of every
// running motion (so it shows next frame). Returns RenderFrame's result. A motion step refused for
// leaving the single-precision range stops that motion; the frame has been shown, then the
// FloatRangeError of StepAllMotions is thrown.
bool DrawTickFrame(GlApi& gl, SceneArrays& arrays, AppState& state);

}  // namespace kivo
