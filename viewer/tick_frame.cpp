// The frame of one timer tick, and the step of the motions after it.
#include "viewer/tick_frame.h"

#include "render/frame.h"
#include "scene/motion.h"
#include "viewer/light_dialog_values.h"

namespace kivo {

bool DrawTickFrame(GlApi& gl, SceneArrays& arrays, AppState& state) {
  const bool complete = RenderFrame(gl, state.scene, state.lights, state.material, arrays);
  CopyLastEnabledLight(state.lights);
  StepAllMotions(state.scene);
  return complete;
}

}  // namespace kivo
