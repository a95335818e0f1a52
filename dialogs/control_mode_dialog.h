#pragma once
// The control mode dialog "Управление Обьектами": four radio buttons choose what the mouse and
// the arrow keys do. A choice sets ControlMode and closes the dialog. Each time it opens it
// shows the mode in force, whether the command line, a key or the dialog chose it.

#include <QDialog>
#include <array>

#include "viewer/navigation_state.h"

class QRadioButton;

namespace kivo {

class ControlModeDialog : public QDialog {
  Q_OBJECT

 public:
  explicit ControlModeDialog(ControlMode& mode, QWidget* parent = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void ShowMode();
  void ChooseMode();
  void ReadControlMode();

  ControlMode& mode_;
  std::array<QRadioButton*, 4> radioButtons_{};
};

}  // namespace kivo
