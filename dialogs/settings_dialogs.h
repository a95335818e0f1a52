#pragma once
// The five settings dialogs, created once, hidden, in the order the program needs: the light
// sources (its creation fills its edits), the material (its creation sets the material factors
// before the first frame), the control mode, the about and the modification dialog. They live
// as long as their parent, normally the main window; closing one only hides it.

#include "scene/scene_table.h"
#include "scene/view_settings.h"
#include "viewer/navigation_state.h"
#include "viewer/user_interface.h"

class QWidget;

namespace kivo {

class LightDialog;
class MaterialDialog;
class ControlModeDialog;
class AboutDialog;
class ModificationDialog;

struct SettingsDialogs {
  // ui shows the modification dialog's errors.
  SettingsDialogs(LightSettings& lights, MaterialSettings& material, ControlMode& mode,
                  Scene& scene, UserInterface& ui, QWidget* parent);
  SettingsDialogs(const SettingsDialogs&) = delete;
  SettingsDialogs& operator=(const SettingsDialogs&) = delete;
  // Without a parent the dialogs are deleted here; with one, by the parent.
  ~SettingsDialogs();

  LightDialog* Lights = nullptr;                   // "Источники Света", modeless
  MaterialDialog* MaterialFactors = nullptr;       // "Материал", modeless
  ControlModeDialog* ControlModeChoice = nullptr;  // "Управление Обьектами", modal
  AboutDialog* About = nullptr;                    // "О программе", modal
  ModificationDialog* Modification = nullptr;      // "Модификация", modal

 private:
  bool owned_ = false;
};

}  // namespace kivo
