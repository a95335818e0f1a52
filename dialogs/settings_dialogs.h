#pragma once
// The five settings dialogs, created once, hidden, in the order the program needs: the light
// sources (its creation fills its edits), the material (its creation sets the material factors
// before the first frame), the control mode, the about and the modification dialog. They live
// as long as their parent, normally the main window; closing one only hides it.

#include "render/light_settings.h"
#include "scene/scene_table.h"
#include "viewer/navigation_state.h"

class QWidget;

namespace kivo {

class TForm1;
class TForm2;
class TForm3;
class TForm4;
class TForm5;

struct SettingsDialogs {
  SettingsDialogs(LightSettings& lights, MaterialSettings& material, ControlMode& mode,
                  Scene& scene, QWidget* parent);
  SettingsDialogs(const SettingsDialogs&) = delete;
  SettingsDialogs& operator=(const SettingsDialogs&) = delete;
  // Without a parent the dialogs are deleted here; with one, by the parent.
  ~SettingsDialogs();

  TForm1* Form1 = nullptr;  // "Источники Света", modeless
  TForm2* Form2 = nullptr;  // "Материал", modeless
  TForm3* Form3 = nullptr;  // "Управление Обьектами", modal
  TForm4* Form4 = nullptr;  // "О программе", modal
  TForm5* Form5 = nullptr;  // "Модификация", modal

 private:
  bool owned_ = false;
};

}  // namespace kivo
