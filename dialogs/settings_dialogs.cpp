#include "dialogs/settings_dialogs.h"

#include "dialogs/about_dialog.h"
#include "dialogs/control_mode_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/material_dialog.h"
#include "dialogs/modification_dialog.h"

namespace kivo {

SettingsDialogs::SettingsDialogs(LightSettings& lights, MaterialSettings& material,
                                 ControlMode& mode, Scene& scene, QWidget* parent)
    : owned_(parent == nullptr) {
  Form1 = new TForm1(lights, parent);
  Form2 = new TForm2(material, parent);
  Form3 = new TForm3(mode, parent);
  Form4 = new TForm4(parent);
  Form5 = new TForm5(scene, parent);
}

SettingsDialogs::~SettingsDialogs() {
  if (!owned_) return;
  delete Form5;
  delete Form4;
  delete Form3;
  delete Form2;
  delete Form1;
}

}  // namespace kivo
