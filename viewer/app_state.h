#pragma once
// Everything the viewer works on, in one place: owned by the program, handed to the main window,
// the dialogs and the commands by reference. Tests build their own.

#include "render/light_settings.h"
#include "scene/scene_table.h"
#include "viewer/navigation_state.h"

namespace kivo {

struct AppState {
  Scene scene;
  LightSettings lights;
  MaterialSettings material = StartupMaterial();
  ControlMode controlMode;
  ViewState viewState;
};

}  // namespace kivo
