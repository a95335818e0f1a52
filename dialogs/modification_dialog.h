#pragma once
// The modification dialog "Модификация": scales, moves and then turns every loaded object's
// geometry. Edits that hold no number turn red and then nothing changes. Its fields keep their
// texts and colours between showings, so pressing the button again repeats the change.

#include <QDialog>
#include <array>

#include "scene/modify_scene.h"
#include "scene/scene_table.h"
#include "viewer/user_interface.h"

class QLineEdit;
class QPushButton;

namespace kivo {

class ModificationDialog : public QDialog {
  Q_OBJECT

 public:
  // What ended a modal showing: "&Модифицировать" or "Не изменять" (closing by the title bar
  // gives QDialog::Rejected).
  enum Result { ModifyResult = 10, AbortResult = 11 };

  // An error (a result beyond the single-precision range) is shown through ui.
  ModificationDialog(Scene& scene, UserInterface& ui, QWidget* parent = nullptr);

 private:
  void ResetEdits();
  void ApplyModification();

  Scene& scene_;
  UserInterface& ui_;
  std::array<QLineEdit*, ModifyFieldCount> edits_{};  // Edit1..Edit9
};

}  // namespace kivo
