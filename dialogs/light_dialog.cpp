// The light dialog's controls and handlers: the chosen light's bars and edits, its on/off box,
// each change written into that light's settings.
#include "dialogs/light_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QRadioButton>

#include "dialogs/dialog_window.h"
#include "dialogs/press_bar.h"

namespace kivo {
namespace {

QString SourceCaption(int source) { return QStringLiteral("Источник номер %1").arg(source); }
QString SwitchCaption(bool on) {
  return on ? QStringLiteral("Включен") : QStringLiteral("ВЫключен");
}

QGroupBox* PlaceGroupBox(QWidget* parent, const char* objectName, const QString& caption,
                         QRect geometry) {
  auto* box = new QGroupBox(caption, parent);
  box->setObjectName(QString::fromLatin1(objectName));
  box->setGeometry(geometry);
  return box;
}

// Changes one role in a copy of the label's palette and sets the copy back, so the label's other
// colours stay as they were and no other widget is affected.
void Colour(QLabel* label, Qt::GlobalColor colour) {
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, colour);
  label->setPalette(palette);
}

// One bar's place inside the source group box, in that box's coordinates, with the position it
// starts at.
struct BarPlace {
  const char* name;
  int x, y, start;
  const char* hint;  // UTF-8; empty for none
};

// Columns: ambient, diffuse, specular; rows: red, green, blue; then alpha.
constexpr BarPlace BarPlaces[LightBarCount] = {
    {"ProgressBar1", 8, 56, 10, "Красная составляющего рассеянного цвета"},
    {"ProgressBar2", 8, 88, 10, "Зеленая составляющая рассееного света"},
    {"ProgressBar3", 8, 120, 10, "Синяя составляющая рассеянного света"},
    {"ProgressBar4", 128, 56, 50, "Красная составляющая дифузного цвета"},
    {"ProgressBar5", 128, 88, 50, "Зеленая составляющая  диффузного цвета"},
    {"ProgressBar6", 128, 120, 50, "Синяя составляющая диффузного цвета"},
    {"ProgressBar7", 248, 56, 70, "Красная составляющая зеркального света"},
    {"ProgressBar8", 248, 88, 70, "Зеленая составляющая зекрального света"},
    {"ProgressBar9", 248, 120, 70, "Синяя составляющая зеркального света"},
    {"ProgressBar10", 80, 144, 0, ""},
};

}  // namespace

// Keeps a reference to the caller's settings, not a copy, so they must outlive the dialog. Every
// control is built before ShowFirstSource fills the edits.
LightDialog::LightDialog(LightSettings& lights, QWidget* parent)
    : QDialog(parent), lights_(lights) {
  SetUpDialog(*this, "Form1", QStringLiteral("Источники Света"), {200, 112}, {423, 377},
              /*fixedSize=*/true);

  // The caption for source 1 agrees with the first radio button checked below and with the
  // selection ShowFirstSource makes; after that only ShowSource changes it.
  sourceGroup_ = PlaceGroupBox(this, "GroupBox1", SourceCaption(1), {8, 8, 409, 281});
  PlaceLabel(sourceGroup_, "Label7", QStringLiteral("Рассеянный"), 32, 40);
  PlaceLabel(sourceGroup_, "Label8", QStringLiteral("Диффузный"), 152, 40);
  PlaceLabel(sourceGroup_, "Label9", QStringLiteral("Зеркальный"), 264, 40);
  Colour(PlaceLabel(sourceGroup_, "Label1", QStringLiteral("Красный"), 352, 56), Qt::red);
  Colour(PlaceLabel(sourceGroup_, "Label2", QStringLiteral("Зеленый"), 352, 88), Qt::darkGreen);
  Colour(PlaceLabel(sourceGroup_, "Label3", QStringLiteral("Синий"), 360, 120), Qt::blue);
  for (int i = 0; i < LightBarCount; ++i) {
    const BarPlace& place = BarPlaces[i];
    // The index in bars_ is the row in BarPlaces and also the index in BarPositions that
    // ReadLightDialog fills, so reordering the table changes which value a bar sets. Index 4, for
    // example, is the diffuse green bar at (128, 88).
    bars_[i] = new PressBar(sourceGroup_, place.name, place.x, place.y, place.start,
                            QString::fromUtf8(place.hint));
    connect(bars_[i], &PressBar::Pressed, this, &LightDialog::ApplyBarPress);
  }
  PlaceLabel(sourceGroup_, "Label10", QStringLiteral("Альфа фактор"), 192, 144);

  // The first axis letter of the position, label and hint alike, is the Cyrillic "Х"; every
  // other axis letter is Latin.
  QGroupBox* groupBox3 = PlaceGroupBox(sourceGroup_, "GroupBox3",
                                       QStringLiteral("География источника"), {8, 168, 385, 57});
  // The index in edits_ is the index of the text in EditTexts, in both directions: 0 to 3 are the
  // position's X, Y, Z and A, 4 to 6 the direction's X, Y and Z, 7 the directedness and 8 the
  // opening angle.
  edits_[0] = PlaceEdit(groupBox3, "Edit1", 16, 24, 73);
  edits_[1] = PlaceEdit(groupBox3, "Edit2", 120, 24, 65);
  edits_[2] = PlaceEdit(groupBox3, "Edit3", 208, 24, 73);
  edits_[3] = PlaceEdit(groupBox3, "Edit4", 304, 24, 57);
  PlaceLabel(groupBox3, "Label4", QStringLiteral("\u0425"), 8, 24);
  PlaceLabel(groupBox3, "Label5", QStringLiteral("Y"), 112, 24);
  PlaceLabel(groupBox3, "Label6", QStringLiteral("Z"), 200, 24);
  PlaceLabel(groupBox3, "Label11", QStringLiteral("A"), 296, 24);
  edits_[0]->setToolTip(QStringLiteral("\u0425 источника"));
  edits_[1]->setToolTip(QStringLiteral("Y источника"));
  edits_[2]->setToolTip(QStringLiteral("Z источника"));

  QGroupBox* groupBox4 = PlaceGroupBox(sourceGroup_, "GroupBox4",
                                       QStringLiteral("Вектор направленности"), {8, 232, 153, 41});
  edits_[4] = PlaceEdit(groupBox4, "Edit5", 16, 16, 33);
  edits_[5] = PlaceEdit(groupBox4, "Edit6", 64, 16, 33);
  edits_[6] = PlaceEdit(groupBox4, "Edit7", 112, 16, 33);
  PlaceLabel(groupBox4, "Label12", QStringLiteral("X"), 8, 16);
  PlaceLabel(groupBox4, "Label13", QStringLiteral("Y"), 56, 16);
  PlaceLabel(groupBox4, "Label14", QStringLiteral("Z"), 104, 16);

  edits_[7] = PlaceEdit(sourceGroup_, "Edit8", 184, 248, 73);
  // The ranges in this hint and the next are told to the user only; the edits have no validator,
  // and their text is passed on as typed.
  edits_[7]->setToolTip(QStringLiteral("Направленность 0..128(0-рассеянный)"));
  edits_[8] = PlaceEdit(sourceGroup_, "Edit9", 296, 248, 65);
  edits_[8]->setToolTip(QStringLiteral("Угол раскрытия 0..90 или 180"));
  // Typing alone changes no setting. The text is read on Enter, but also on any bar press or check
  // box change, since each of these reads all the controls; choosing another source first
  // overwrites it.
  for (QLineEdit* edit : edits_)
    connect(edit, &QLineEdit::returnPressed, this, &LightDialog::ApplyEdits);

  // A frame only: the radio buttons and check boxes lie over it but belong to the window.
  PlaceGroupBox(this, "RadioGroup1", QStringLiteral("Управление"), {8, 296, 217, 73});
  for (int i = 0; i < 3; ++i) {
    int source = i + 1;
    auto* radio = new QRadioButton(QStringLiteral("Источник N%1").arg(source), this);
    radio->setObjectName(QStringLiteral("RadioButton%1").arg(source));
    // The rows lie at y 312, 328 and 344, in the window's coordinates; the last ends at 361,
    // inside the frame, which ends at 369.
    radio->setGeometry(16, 312 + 16 * i, 113, 17);
    // Checked before the connection is made, so building the buttons does not call ShowSource
    // while later controls are still missing. The three exclude one another because they share the
    // window as parent.
    radio->setChecked(source == 1);
    connect(radio, &QRadioButton::toggled, this, [this, source](bool selected) {
      if (selected) ShowSource(source);  // a button that becomes selected, never deselected
    });
    radioButtons_[i] = radio;

    auto* check = new QCheckBox(SwitchCaption(source == 1), this);
    check->setObjectName(QStringLiteral("CheckBox%1").arg(source));
    check->setGeometry(128, 312 + 16 * i, 81, 17);
    // Also set before connecting: the opening tick does not run SwitchLight, so creating the
    // dialog writes no Enabled flag.
    check->setChecked(source == 1);
    connect(check, &QCheckBox::toggled, this,
            [this, source](bool ticked) { SwitchLight(source, ticked); });
    checkBoxes_[i] = check;
  }

  // Must come last, as filling goes through all nine edits.
  ShowFirstSource();
}

// Needs no change of caption or radio button, since the constructor has already set both for
// source 1.
void LightDialog::ShowFirstSource() {
  lights_.SelectedSource = 1;
  FillLightDialog();
}

void LightDialog::ApplyBarPress() { ReadLightDialog(); }

void LightDialog::ApplyEdits() { ReadLightDialog(); }

// The selection must change before the fill, which learns the source only from lights_. The edits
// are refilled, but the bars keep the positions they had for the previous source.
void LightDialog::ShowSource(int source) {
  sourceGroup_->setTitle(SourceCaption(source));
  lights_.SelectedSource = source;
  FillLightDialog();
}

// The light switched need not be the one selected: ticking light 3 while source 1 is chosen sets
// Enabled of light 3 and leaves SelectedSource at 1. Lights count from 1, the check boxes from 0.
void LightDialog::SwitchLight(int light, bool ticked) {
  lights_.Light(light).Enabled = ticked;
  checkBoxes_[light - 1]->setText(SwitchCaption(ticked));
  ReadLightDialog();
}

// Takes a snapshot of all the bars and edits, whichever control caused the call, and hands it over
// with the settings. The kivo:: prefix is required: the member of the same name would otherwise
// hide the free function.
void LightDialog::ReadLightDialog() {
  LightDialogControls controls;
  for (int i = 0; i < LightBarCount; ++i) controls.BarPositions[i] = bars_[i]->value();
  for (int i = 0; i < LightEditCount; ++i) controls.EditTexts[i] = edits_[i]->text().toStdString();
  kivo::ReadLightDialog(controls, lights_);
}

// Setting the text from code does not emit returnPressed, so a fill never sets off ApplyEdits.
void LightDialog::FillLightDialog() {
  std::array<std::string, LightEditCount> texts = kivo::FillLightDialog(lights_);
  for (int i = 0; i < LightEditCount; ++i) edits_[i]->setText(QString::fromStdString(texts[i]));
}

}  // namespace kivo
