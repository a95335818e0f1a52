#pragma once
// Everything the viewer works on, in one place: owned by the program, handed to the main window,
// the dialogs and the commands by reference. Tests build their own.

#include "scene/scene_table.h"
#include "scene/view_settings.h"
#include "viewer/navigation_state.h"

namespace kivo {

struct AppState {
  kivo::Scene Scene;  // qualified: the member takes the type's name
  LightSettings Lights;
  MaterialSettings Material = StartupMaterial();
  ControlMode Mode = StartControlMode;
  ViewState View;
};

}  // namespace kivo
