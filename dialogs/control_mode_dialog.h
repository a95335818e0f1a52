#pragma once
// The control mode dialog "Управление Обьектами": four radio buttons choose what the mouse and
// the arrow keys do. A choice sets ControlMode and closes the dialog. The dialog's own selection
// is never set from ControlMode: it shows the last choice made in it ("Повороты от клавиатуры"
// at first), even when the command line chose another mode.

#include <QDialog>
#include <array>

#include "viewer/navigation_state.h"

class QRadioButton;

namespace kivo {

class ControlModeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ControlModeDialog(ControlMode& mode, QWidget* parent = nullptr);

 private:
  void ChooseMode();
  void ReadControlMode();

  ControlMode& mode_;
  std::array<QRadioButton*, 4> radioButtons_{};
};

}  // namespace kivo
