#pragma once
// The material dialog "Материал": six bars, named only by their hints, that set the material
// factors of every object. Its creation already sets MaterialSettings from the bars' start
// positions. Shown modeless; closing only hides.

#include <QDialog>
#include <array>

#include "scene/view_settings.h"
#include "viewer/material_values.h"

namespace kivo {

class PressBar;

class MaterialDialog : public QDialog {
  Q_OBJECT

 public:
  explicit MaterialDialog(MaterialSettings& material, QWidget* parent = nullptr);

 private:
  void ReadMaterialDialog();

  MaterialSettings& material_;
  std::array<PressBar*, MaterialBarCount> bars_{};
};

}  // namespace kivo
