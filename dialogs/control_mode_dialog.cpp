// The control mode dialog: four radio buttons choose what the pointer and the arrow keys do.
#include "dialogs/control_mode_dialog.h"

#include <QPalette>
#include <QRadioButton>
#include <QSignalBlocker>

#include "dialogs/dialog_window.h"

namespace kivo {
namespace {

struct ModeButton {
  const char* caption;
  int width;
};

// In the order of ControlMode's numbers: MouseMove, MouseRotate, KeyboardMove, KeyboardRotate.
constexpr ModeButton ModeButtons[4] = {
    {"Перемещения от мышки", 193},
    {"Повороты от мышки", 185},
    {"Перемещения от клавиатуры", 185},
    {"Повороты от клавиатуры", 177},
};

}  // namespace

ControlModeDialog::ControlModeDialog(ControlMode& mode, QWidget* parent)
    : QDialog(parent), mode_(mode) {
  SetUpDialog(*this, "Form3", QStringLiteral("Управление Обьектами"), {201, 107},
              ClientOf({239, 137}), /*fixedSize=*/false);
  setBackgroundRole(QPalette::Button);  // button face
  setAutoFillBackground(true);
  for (int i = 0; i < 4; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(ModeButtons[i].caption), this);
    radio->setObjectName(QStringLiteral("RadioButton%1").arg(i + 1));
    radio->setGeometry(16, 8 + 24 * i, ModeButtons[i].width, 17);
    // Only a button that becomes selected chooses; clicking the selected one does nothing.
    connect(radio, &QRadioButton::toggled, this, [this](bool selected) {
      if (selected) ChooseMode();
    });
    radioButtons_[i] = radio;
  }
  ShowMode();
}

void ControlModeDialog::showEvent(QShowEvent* event) {
  ShowMode();
  QDialog::showEvent(event);
}

// Selects the button of the mode in force without counting it as a choice (the buttons are
// exclusive, so the one selected before lets go, and its toggle to off chooses nothing).
void ControlModeDialog::ShowMode() {
  QRadioButton* current = radioButtons_[static_cast<int>(mode_) - 1];
  const QSignalBlocker block(current);
  current->setChecked(true);
}

void ControlModeDialog::ChooseMode() {
  ReadControlMode();
  done(QDialog::Accepted);  // ends the modal showing; hides a modeless one
}

void ControlModeDialog::ReadControlMode() {
  for (int i = 0; i < 4; ++i) {
    if (radioButtons_[i]->isChecked()) mode_ = static_cast<ControlMode>(i + 1);
  }
}

}  // namespace kivo
