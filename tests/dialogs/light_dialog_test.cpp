// The light sources dialog as a widget: its controls, sources and switches.
#include "dialogs/light_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "tests/dialogs/widget_test_support.h"

namespace kivo {
namespace {

using test::Find;
using test::Text;

// Drives a shown dialog through its real controls and compares both the widgets and the
// LightSettings it works on. Values run from the controls into the light of the selected source,
// while the edits are filled from EditedLight, so the tests set or read both ends. These texts are
// what Edit1 to Edit9 show at the start: position x, y, z, w, then the spot direction x, y, z,
// then exponent and cutoff. The fixture gives each test its own settings and dialog, so no test
// depends on the order of another.
const std::vector<std::string> StartTexts = {"0", "0", "1000", "-1", "0", "0", "-1", "50", "50"};

class LightDialogTest : public testing::Test {
 protected:
  // The dialog is shown and exposed before the test body runs, because the tests send it mouse and
  // key events.
  void SetUp() override {
    dialog = std::make_unique<LightDialog>(lights);
    test::ShowAndWait(*dialog);
  }
  // The joined name is a temporary that lives until the whole expression ends, so c_str() stays
  // valid during the lookup. A name that does not exist fails the test inside Find, which then
  // returns null.
  QLineEdit* Edit(int n) { return Find<QLineEdit>(*dialog, ("Edit" + std::to_string(n)).c_str()); }
  QProgressBar* Bar(int n) {
    return Find<QProgressBar>(*dialog, ("ProgressBar" + std::to_string(n)).c_str());
  }
  QCheckBox* Check(int n) {
    return Find<QCheckBox>(*dialog, ("CheckBox" + std::to_string(n)).c_str());
  }
  QRadioButton* Radio(int n) {
    return Find<QRadioButton>(*dialog, ("RadioButton" + std::to_string(n)).c_str());
  }
  // Goes through the edits by number, so the result lines up with StartTexts: element 0 is Edit1
  // and element 8 is Edit9.
  std::vector<std::string> EditTexts() {
    std::vector<std::string> texts;
    for (int n = 1; n <= 9; ++n) texts.push_back(Text(Edit(n)));
    return texts;
  }
  std::string GroupCaption() {
    return Find<QGroupBox>(*dialog, "GroupBox1")->title().toStdString();
  }

  // Declared before the dialog so that it is built first and destroyed last; the dialog writes
  // into it.
  LightSettings lights;
  std::unique_ptr<LightDialog> dialog;
};

TEST_F(LightDialogTest, StartsWithSourceOneAndTheEditedLightInTheEdits) {
  EXPECT_EQ(dialog->windowTitle().toStdString(), "Источники Света");
  EXPECT_EQ(dialog->size(), QSize(423, 377));
  EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());  // not resizable
  EXPECT_EQ(GroupCaption(), "Источник номер 1");
  EXPECT_EQ(EditTexts(), StartTexts);
  EXPECT_EQ(lights.SelectedSource, 1);
  // Creation does write the edited light, the dialog's working copy, even though the numbered
  // lights stay as they were.
  EXPECT_EQ(lights.EditedLight.Position[3], -1.0f);
  EXPECT_TRUE(Radio(1)->isChecked());
  EXPECT_TRUE(Check(1)->isChecked());
  EXPECT_EQ(Check(1)->text().toStdString(), "Включен");
  for (int n : {2, 3}) {
    EXPECT_FALSE(Check(n)->isChecked());
    EXPECT_EQ(Check(n)->text().toStdString(), "ВЫключен");
  }
  // Three bars per colour in the order red, green, blue: 1 to 3 ambient, 4 to 6 diffuse, 7 to 9
  // specular. Bar 10 is alpha.
  const int startPositions[] = {10, 10, 10, 50, 50, 50, 70, 70, 70, 0};
  for (int n = 1; n <= 10; ++n) EXPECT_EQ(Bar(n)->value(), startPositions[n - 1]) << n;
  // Creating the dialog changes no light.
  EXPECT_EQ(lights.Light(1), LightSettings().Light(1));
}

// The texts are compared exactly, double spaces included, so any respelling in the dialog must be
// made here too. An empty text means that the control has no hint.
TEST_F(LightDialogTest, HintsAndAxisLetters) {
  struct Hint {
    const char* control;
    const char* text;
  };
  const Hint hints[] = {
      {"ProgressBar1", "Красная составляющего рассеянного цвета"},
      {"ProgressBar5", "Зеленая составляющая  диффузного цвета"},
      {"ProgressBar8", "Зеленая составляющая зекрального света"},
      {"ProgressBar10", ""},
      {"Edit1", "\u0425 источника"},  // Cyrillic Х
      {"Edit2", "Y источника"},
      {"Edit4", ""},
      {"Edit5", ""},
      {"Edit8", "Направленность 0..128(0-рассеянный)"},
      {"Edit9", "Угол раскрытия 0..90 или 180"},
  };
  for (const Hint& hint : hints) {
    // Looked up as a plain QWidget because the table mixes bars and edits; findChild also matches
    // classes derived from the one asked for.
    QWidget* control = Find<QWidget>(*dialog, hint.control);
    EXPECT_EQ(control->toolTip().toStdString(), hint.text) << hint.control;
  }
}

// Only green of the diffuse colour moves, to 37 / 100. The ambient colour and the position are
// checked because the same press also writes the untouched bars and the edits. The floats are
// compared exactly, so the division has to give the same float as the literal 0.37f.
TEST_F(LightDialogTest, APressSetsTheBarAndWritesEveryShownValue) {
  test::PressBarAt(Bar(5), 37);
  EXPECT_EQ(Bar(5)->value(), 37);
  EXPECT_EQ(lights.Light(1).Diffuse.G, 0.37f);
  EXPECT_EQ(lights.Light(1).Diffuse.R, 0.5f);
  EXPECT_EQ(lights.Light(1).Ambient, (Rgb{0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(lights.Light(1).Position[3], -1.0f);
  EXPECT_TRUE(lights.Light(1).Enabled);
}

TEST_F(LightDialogTest, AnyButtonPressesButDraggingDoesNothing) {
  test::PressBarAt(Bar(10), 25, Qt::RightButton);
  EXPECT_EQ(Bar(10)->value(), 25);
  EXPECT_EQ(lights.Light(1).Alpha, 0.25f);

  // Pressed at 20 and released at 80: the bar takes the position of the press, and neither the
  // move nor the release changes it.
  QTest::mousePress(Bar(10), Qt::LeftButton, Qt::NoModifier, QPoint(20, 8));
  QTest::mouseMove(Bar(10), QPoint(80, 8));
  QTest::mouseRelease(Bar(10), Qt::LeftButton, Qt::NoModifier, QPoint(80, 8));
  EXPECT_EQ(Bar(10)->value(), 20);
  EXPECT_EQ(lights.Light(1).Alpha, 0.2f);
}

// No control is touched before Enter, so this shows which light field each start value belongs to:
// for example, bars 7 to 9 at 70 become a specular colour of 0.7.
TEST_F(LightDialogTest, EnterRightAfterStartGivesLightOneTheBarsColours) {
  QTest::keyClick(Edit(1), Qt::Key_Return);
  const LightSource& light = lights.Light(1);
  EXPECT_TRUE(light.Enabled);
  EXPECT_EQ(light.Ambient, (Rgb{0.1f, 0.1f, 0.1f}));
  EXPECT_EQ(light.Diffuse, (Rgb{0.5f, 0.5f, 0.5f}));
  EXPECT_EQ(light.Specular, (Rgb{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(light.Alpha, 0.0f);
  const float position[4] = {0, 0, 1000, -1};
  const float direction[3] = {0, 0, -1};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(light.Position[i], position[i]) << i;
  for (int i = 0; i < 3; ++i) EXPECT_EQ(light.SpotDirection[i], direction[i]) << i;
  EXPECT_EQ(light.SpotExponent, 50.0f);
  EXPECT_EQ(light.SpotCutoff, 50.0f);
  EXPECT_EQ(Text(Edit(1)), "0");  // Enter only applies; the text stays as typed
}

TEST_F(LightDialogTest, EnterInEveryEditApplies) {
  for (int n = 1; n <= 9; ++n) {
    SCOPED_TRACE(n);
    // A marker that no control holds. Bar 10 stands at 0, so alpha returns to 0 only if Enter in
    // this very edit wrote the whole dialog to the light.
    lights.Light(1).Alpha = 0.9f;
    test::TypeAndEnter(Edit(n), QStringLiteral("7"));
    EXPECT_EQ(lights.Light(1).Alpha, 0.0f);
  }
  EXPECT_EQ(lights.Light(1).Position[0], 7.0f);
  EXPECT_EQ(lights.Light(1).SpotCutoff, 7.0f);
}

// A refused text leaves the field of EditedLight alone, and the light then receives that older
// value. Leading spaces, an exponent and a lone point are accepted; a decimal comma, a trailing
// space and an unfinished number are not.
TEST_F(LightDialogTest, TheNumberSyntaxDecidesWhatAnEditChanges) {
  struct Case {
    const char* text;
    bool accepted;
    float value;
  };
  const Case cases[] = {
      {"1,5", false, 0},       {"", false, 0},         {"-", false, 0},
      {"1e", false, 0},        {"12abc", false, 0},    {"12.5 ", false, 0},
      {"  12.5", true, 12.5f}, {"1e3", true, 1000.0f}, {".", true, 0.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Set anew for each case, since an accepted text may have replaced it. 33 differs from every
    // accepted value in the table, so the two outcomes cannot be confused.
    lights.EditedLight.SpotExponent = 33.0f;
    test::TypeAndEnter(Edit(8), QString::fromUtf8(c.text));
    EXPECT_EQ(lights.Light(1).SpotExponent, c.accepted ? c.value : 33.0f);
    EXPECT_EQ(lights.Light(1).Diffuse.G, 0.5f);  // the other fields apply all the same
  }
}

TEST_F(LightDialogTest, UntickingCheckBoxOneSwitchesLightOneOffUntilTickedAgain) {
  Check(1)->click();
  EXPECT_FALSE(lights.Light(1).Enabled);
  EXPECT_EQ(Check(1)->text().toStdString(), "ВЫключен");
  EXPECT_EQ(lights.Light(1).Diffuse, (Rgb{0.5f, 0.5f, 0.5f}));  // the dialog's values went in too

  // Both ways of applying values, a press and Enter, are tried while the light is off: they write
  // its colours but must not switch it on again.
  test::PressBarAt(Bar(1), 60);
  QTest::keyClick(Edit(3), Qt::Key_Return);
  EXPECT_FALSE(lights.Light(1).Enabled);
  EXPECT_EQ(lights.Light(1).Ambient.R, 0.6f);

  Check(1)->click();
  EXPECT_TRUE(lights.Light(1).Enabled);
  EXPECT_EQ(Check(1)->text().toStdString(), "Включен");
}

TEST_F(LightDialogTest, TickingCheckBoxThreeWritesTheSelectedSourceNotLightThree) {
  // A copy taken before the click. Setting only Enabled in it later lets one comparison prove that
  // nothing else in light 3 changed.
  LightSource lightThree = lights.Light(3);
  Check(3)->click();
  EXPECT_TRUE(lights.Light(3).Enabled);
  EXPECT_EQ(Check(3)->text().toStdString(), "Включен");
  lightThree.Enabled = true;
  EXPECT_EQ(lights.Light(3), lightThree);  // its own stored values
  EXPECT_EQ(lights.Light(1).Specular, (Rgb{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(lights.Light(1).Position[3], -1.0f);
}

// Choosing a source only redirects later writes. The edits keep their texts because they show
// EditedLight, which still holds the start values.
TEST_F(LightDialogTest, ChoosingSourceTwoRightAfterStartChangesNoLight) {
  LightSettings before = lights;
  Radio(2)->click();
  EXPECT_EQ(GroupCaption(), "Источник номер 2");
  EXPECT_EQ(lights.SelectedSource, 2);
  EXPECT_EQ(EditTexts(), StartTexts);
  EXPECT_EQ(lights.Light(1), before.Light(1));
  EXPECT_EQ(lights.Light(2), before.Light(2));
  EXPECT_FALSE(lights.Light(2).Enabled);

  // From now on the dialog writes light 2.
  test::PressBarAt(Bar(7), 12);
  EXPECT_EQ(lights.Light(2).Specular.R, 0.12f);
  EXPECT_EQ(lights.Light(1), before.Light(1));
  // Writing values to a light that is off leaves it off; the check boxes decide that.
  EXPECT_FALSE(lights.Light(2).Enabled);
}

TEST_F(LightDialogTest, ChoosingASourceShowsTheEditedLightNotTheChosenOne) {
  // As after a frame in which light 3 was the last enabled one.
  lights.EditedLight = lights.Light(3);
  // These values differ from the start texts, so the edits can show them only if they are filled
  // from EditedLight.
  lights.EditedLight.Position[0] = 0.1f;
  lights.EditedLight.Position[1] = -250.0f;
  lights.EditedLight.Position[3] = 1.0f;
  lights.EditedLight.SpotCutoff = 180.0f;
  Radio(2)->click();
  // The edits print a float with 15 significant digits, so 0.1f appears as 0.100000001490116. The
  // fourth text is -1 although 1 was stored above: choosing a source puts that component back to
  // -1, in the edited light as well.
  EXPECT_EQ(EditTexts(), (std::vector<std::string>{"0.100000001490116", "-250", "1000", "-1", "0",
                                                   "0", "-1", "50", "180"}));
  EXPECT_EQ(lights.EditedLight.Position[3], -1.0f);

  // Clicking the button that is already selected does nothing.
  Edit(1)->setText(QStringLiteral("typed"));
  Radio(2)->click();
  // Refilling the edits would have replaced this text with a number.
  EXPECT_EQ(Text(Edit(1)), "typed");
  EXPECT_EQ(GroupCaption(), "Источник номер 2");
}

// The same dialog object is shown again after closing, so its widgets must survive the close. Bar
// 2 also keeps 44 although another source was chosen after the press.
TEST_F(LightDialogTest, ClosingOnlyHidesAndKeepsTheControls) {
  test::PressBarAt(Bar(2), 44);
  Radio(3)->click();
  dialog->close();
  EXPECT_FALSE(dialog->isVisible());
  test::ShowAndWait(*dialog);
  EXPECT_EQ(Bar(2)->value(), 44);
  EXPECT_TRUE(Radio(3)->isChecked());
  EXPECT_EQ(GroupCaption(), "Источник номер 3");
}

}  // namespace
}  // namespace kivo
