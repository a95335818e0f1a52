// The modification dialog's edits and its two buttons: the typed scale, shift and turn applied
// to the scene, a field that holds no number shown red.
#include "dialogs/modification_dialog.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>

#include "dialogs/button_glyphs.h"
#include "dialogs/dialog_window.h"

namespace kivo {
namespace {

struct EditGroup {
  const char* name;
  const char* caption;
  int x;
  const char* labels[3];
  int firstEdit;  // 1-based number of its first edit
  int editX, editWidth;
};

// In the labels the letters Х and У are Cyrillic, Z is Latin.
constexpr EditGroup EditGroups[3] = {
    {"GroupBox1", "Растяжение", 16, {"По \u0425", "По \u0423", "По Z"}, 1, 48, 97},
    {"GroupBox3", "Перемещение", 192, {"По \u0425", "По \u0423", "По Z"}, 7, 48, 105},
    {"GroupBox2", "Поворот", 368, {"Вокруг \u0425", "Вокруг \u0423", "Вокруг Z"}, 4, 64, 89},
};

// The edit (1..9) that holds a field of the modification: scale Edit1..3, shift Edit7..9, turn
// Edit4..6.
int EditOfField(int field) {
  if (field <= ScaleZ) return 1 + field - ScaleX;
  if (field <= ShiftZ) return 7 + field - ShiftX;
  return 4 + field - TurnX;
}

void SetTextColour(QLineEdit* edit, Qt::GlobalColor colour) {
  QPalette palette = edit->palette();
  palette.setColor(QPalette::Text, colour);
  edit->setPalette(palette);
}

QPushButton* PlaceGlyphButton(QWidget* parent, const char* name, const QString& caption,
                              const QIcon& glyph, QRect geometry) {
  auto* button = new QPushButton(glyph, caption, parent);
  button->setObjectName(QString::fromLatin1(name));
  button->setGeometry(geometry);
  // Enter in an edit must not press a button: only a click or Alt+М modifies.
  button->setAutoDefault(false);
  return button;
}

}  // namespace

ModificationDialog::ModificationDialog(Scene& scene, UserInterface& ui, QWidget* parent)
    : QDialog(parent), scene_(scene), ui_(ui) {
  SetUpDialog(*this, "Form5", QStringLiteral("Модификация"), {200, 108}, ClientOf({544, 254}),
              /*fixedSize=*/false);
  int labelNumber = 1;
  for (const EditGroup& group : EditGroups) {
    auto* box = new QGroupBox(QString::fromUtf8(group.caption), this);
    box->setObjectName(QString::fromLatin1(group.name));
    box->setGeometry(group.x, 8, 161, 121);
    for (int row = 0; row < 3; ++row) {
      QByteArray label = "Label" + QByteArray::number(labelNumber++);
      PlaceLabel(box, label.constData(), QString::fromUtf8(group.labels[row]), 8, 32 + 32 * row);
      int number = group.firstEdit + row;
      QByteArray edit = "Edit" + QByteArray::number(number);
      edits_[number - 1] =
          PlaceEdit(box, edit.constData(), group.editX, 24 + 32 * row, group.editWidth);
    }
  }

  QPushButton* modify = PlaceGlyphButton(this, "BitBtn1", QStringLiteral("&Модифицировать"),
                                         AllGlyph(), {208, 152, 129, 25});
  connect(modify, &QPushButton::clicked, this, [this] {
    ApplyModification();
    done(ModifyResult);  // closes whatever the click did
  });
  QPushButton* abort = PlaceGlyphButton(this, "BitBtn2", QStringLiteral("Не изменять"),
                                        AbortGlyph(), {432, 192, 97, 25});
  connect(abort, &QPushButton::clicked, this, [this] { done(AbortResult); });

  ResetEdits();
}

void ModificationDialog::ResetEdits() {
  for (int i = 0; i < ModifyFieldCount; ++i) {
    edits_[i]->setText(i < 3 ? QStringLiteral("1") : QStringLiteral("0"));
  }
}

void ModificationDialog::ApplyModification() {
  ModifyTexts texts;
  for (int field = 0; field < ModifyFieldCount; ++field) {
    texts[field] = edits_[EditOfField(field) - 1]->text().toStdString();
  }
  try {
    ModifyOutcome outcome = ModifyScene(scene_, texts);
    // Every edit is coloured every time; the red ones are the only report of a bad text.
    for (int field = 0; field < ModifyFieldCount; ++field) {
      SetTextColour(edits_[EditOfField(field) - 1], outcome.Bad[field] ? Qt::red : Qt::black);
    }
  } catch (const ModifyError& error) {
    // A coordinate would leave the float range: the scene is unchanged and the user is told.
    for (QLineEdit* edit : edits_) SetTextColour(edit, Qt::black);
    ui_.ShowError(error.what());
  }
}

}  // namespace kivo
