// The material dialog's six bars, read into the material settings on creation and on every press.
#include "dialogs/material_dialog.h"

#include "dialogs/dialog_window.h"
#include "dialogs/press_bar.h"

namespace kivo {
namespace {

// In the same order as MaterialStartPositions and the positions read back; one index serves all
// three.
constexpr const char* BarHints[MaterialBarCount] = {
    "Рассеянное освещение", "Диффузное освещение", "Зеркальное освещение",
    "Самосвечение",         "Прозрачность",        "Зеркальность",
};

}  // namespace

// The settings are held by reference and must outlive the dialog.
MaterialDialog::MaterialDialog(MaterialSettings& material, QWidget* parent)
    : QDialog(parent), material_(material) {
  SetUpDialog(*this, "Form2", QStringLiteral("Материал"), {200, 108}, ClientOf({142, 189}),
              /*fixedSize=*/false);
  // The window's own hint, for places where no child widget shows one.
  setToolTip(QStringLiteral("Рассеянное освещение"));
  for (int i = 0; i < MaterialBarCount; ++i) {
    QByteArray name = "ProgressBar" + QByteArray::number(i + 1);
    // The bars stand 24 pixels apart, from y 16 for the first to y 136 for the sixth.
    bars_[i] = new PressBar(this, name.constData(), 16, 16 + 24 * i, MaterialStartPositions[i],
                            QString::fromUtf8(BarHints[i]));
    connect(bars_[i], &PressBar::Pressed, this, &MaterialDialog::ReadMaterialDialog);
  }
  // Runs after the loop because it reads every bar.
  ReadMaterialDialog();  // FormCreate
}

// Passes all six positions even when one bar was pressed; kivo:: reaches the free function that
// this member's name hides.
void MaterialDialog::ReadMaterialDialog() {
  std::array<int, MaterialBarCount> positions{};
  for (int i = 0; i < MaterialBarCount; ++i) positions[i] = bars_[i]->value();
  kivo::ReadMaterialDialog(positions, material_);
}

}  // namespace kivo
