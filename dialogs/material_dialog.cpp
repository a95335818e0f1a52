#include "dialogs/material_dialog.h"

#include "dialogs/dialog_window.h"
#include "dialogs/press_bar.h"

namespace kivo {
namespace {

constexpr const char* kHints[kMaterialBars] = {
    "Рассеянное освещение", "Диффузное освещение", "Зеркальное освещение",
    "Самосвечение",         "Прозрачность",        "Зеркальность",
};

}  // namespace

TForm2::TForm2(MaterialSettings& material, QWidget* parent) : QDialog(parent), material_(material) {
  SetUpDialog(*this, "Form2", QStringLiteral("Материал"), {200, 108}, ClientOf({142, 189}),
              /*fixedSize=*/false);
  setToolTip(QStringLiteral("Рассеянное освещение"));
  for (int i = 0; i < kMaterialBars; ++i) {
    QByteArray name = "ProgressBar" + QByteArray::number(i + 1);
    bars_[i] = new PressBar(this, name.constData(), 16, 16 + 24 * i, kMaterialStartPositions[i],
                            QString::fromUtf8(kHints[i]));
    connect(bars_[i], &PressBar::Pressed, this, &TForm2::ReadMaterialDialog);
  }
  ReadMaterialDialog();  // FormCreate
}

void TForm2::ReadMaterialDialog() {
  std::array<int, kMaterialBars> positions{};
  for (int i = 0; i < kMaterialBars; ++i) positions[i] = bars_[i]->value();
  kivo::ReadMaterialDialog(positions, material_);
}

}  // namespace kivo
