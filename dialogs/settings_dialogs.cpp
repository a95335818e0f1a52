// Creates the five settings dialogs in the order the program needs; deletes them if no window
// owns them.
#include "dialogs/settings_dialogs.h"

#include "dialogs/about_dialog.h"
#include "dialogs/control_mode_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/material_dialog.h"
#include "dialogs/modification_dialog.h"

namespace kivo {

SettingsDialogs::SettingsDialogs(LightSettings& lights, MaterialSettings& material,
                                 ControlMode& mode, Scene& scene, UserInterface& ui,
                                 QWidget* parent)
    : owned_(parent == nullptr) {
  Lights = new LightDialog(lights, parent);
  MaterialFactors = new MaterialDialog(material, parent);
  ControlModeChoice = new ControlModeDialog(mode, parent);
  About = new AboutDialog(parent);
  // Keeps references to scene and ui, so both must outlive the dialog.
  Modification = new ModificationDialog(scene, ui, parent);
}

SettingsDialogs::~SettingsDialogs() {
  // A parent may already have deleted its children, so the pointers are not touched then.
  if (!owned_) return;
  delete Modification;
  delete About;
  delete ControlModeChoice;
  delete MaterialFactors;
  delete Lights;
}

}  // namespace kivo
