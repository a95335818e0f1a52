// The frame of one timer tick, and the step of the motions after it.
#include "viewer/tick_frame.h"

#include "render/frame.h"
#include "scene/motion.h"
#include "viewer/light_dialog_values.h"

namespace kivo {

bool DrawTickFrame(GlApi& gl, SceneArrays& arrays, AppState& state) {
  const bool complete = RenderFrame(gl, state.Scene, state.Lights, state.Material, arrays);
  CopyLastEnabledLight(state.Lights);
  StepAllMotions(state.Scene);
  return complete;
}

}  // namespace kivo
