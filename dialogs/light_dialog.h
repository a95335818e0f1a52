#pragma once
// The light sources dialog "Источники Света": ten bars and nine edits for the light the user
// chose, a check box per light that switches it on and off. Shown modeless; closing only hides.

#include <QDialog>
#include <array>

#include "render/light_settings.h"
#include "viewer/light_dialog_values.h"

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QRadioButton;

namespace kivo {

class PressBar;

class TForm1 : public QDialog {
  Q_OBJECT

 public:
  // Creating the dialog selects source 1 and fills the edits from lights.EditedLight.
  explicit TForm1(LightSettings& lights, QWidget* parent = nullptr);

 private:
  void FormCreate();
  void ProgressBarMouseDown();
  void Edit1KeyPress();  // Enter in any of the nine edits
  void RadioButtonClick(int source);
  void CheckBoxClick(int light, bool ticked);
  void ReadLightDialog();
  void FillLightDialog();

  LightSettings& lights_;
  QGroupBox* groupBox1_ = nullptr;
  std::array<PressBar*, kLightBars> bars_{};
  std::array<QLineEdit*, kLightEdits> edits_{};
  std::array<QRadioButton*, 3> radioButtons_{};
  std::array<QCheckBox*, 3> checkBoxes_{};
};

}  // namespace kivo
