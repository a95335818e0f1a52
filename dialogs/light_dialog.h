#pragma once
// The light sources dialog "Источники Света": ten bars and nine edits for the light the user
// chose, a check box per light that switches it on and off. Shown modeless; closing only hides.

#include <QDialog>
#include <array>

#include "scene/view_settings.h"
#include "viewer/light_dialog_values.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace kivo {

class PressBar;

class LightDialog : public QDialog {
  Q_OBJECT

 public:
  // Creating the dialog selects source 1 and fills the edits from lights.EditedLight.
  explicit LightDialog(LightSettings& lights, QWidget* parent = nullptr);

 private:
  void ShowFirstSource();
  void ApplyBarPress();
  void ApplyEdits();  // Enter in any of the nine edits
  void ShowSource(int source);
  void SwitchLight(int light, bool ticked);
  void ReadLightDialog();
  void FillLightDialog();

  LightSettings& lights_;
  QGroupBox* sourceGroup_ = nullptr;
  std::array<PressBar*, LightBarCount> bars_{};
  std::array<QLineEdit*, LightEditCount> edits_{};
  std::array<QRadioButton*, 3> radioButtons_{};
  std::array<QCheckBox*, 3> checkBoxes_{};
};

}  // namespace kivo
