// Tests of the modification dialog: its start texts, the change it applies and the fields it
// marks red.
#include "dialogs/modification_dialog.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <cmath>
#include <string>

#include "dialogs/modal_showing.h"
#include "scene/turns.h"
#include "tests/dialogs/widget_test_support.h"
#include "tests/support/scripted_user_interface.h"

namespace kivo {
namespace {

using test::Find;
using test::Text;

// Two objects, one with a vertex at x = 3 and a motion group.
Scene SmallScene() {
  Scene scene;
  // Both objects get the same content, so one set of expected numbers serves for either and a
  // change that stops after the first object is noticed.
  for (int n : {1, 2}) {
    ObjectSlot& object = scene.Object(n);
    Primitive primitive;
    primitive.Kind = KindPolygon;
    primitive.Vertices = {{3.0f, 1.0f, -2.0f}, {0.5f, -4.0f, 7.0f}};
    object.Primitives.push_back(primitive);
    // Group number 1 with a shift along x for vertex 1. It lets the tests see that modifying
    // vertices leaves the motion groups alone.
    object.MotionGroups.push_back(MotionGroup{1, {1.0f, 0.0f, 0.0f}, {1}});
    object.Translation = {0.0f, 0.0f, -800.0f};
  }
  // Must agree with the number of slots filled above, as it tells how many objects are loaded.
  scene.LoadedCount = 2;
  return scene;
}

// Each test creates its own dialog on the fixture's scene, after changing the scene if it needs
// to. The scene and the scripted interface are members, so they outlive that local dialog.
class ModificationDialogTest : public testing::Test {
 protected:
  void SetUp() override { scene = SmallScene(); }
  QLineEdit* Edit(ModificationDialog& dialog, int n) {
    return Find<QLineEdit>(dialog, ("Edit" + std::to_string(n)).c_str());
  }
  bool IsRed(ModificationDialog& dialog, int n) {
    // The mark is read from the edit's palette, the text colour itself, so a field counts as red
    // only in exactly Qt::red.
    return Edit(dialog, n)->palette().color(QPalette::Text) == QColor(Qt::red);
  }
  // Shows the dialog modally from the menu, fills the edits and presses a button.
  int PressModally(ModificationDialog& dialog, const char* button, test::FakeTimer& timer) {
    // Queued before the dialog opens, because the next call blocks until the dialog closes. In the
    // opposite order the click would never come and the test would hang.
    test::WhenModal(dialog, [&dialog, button] { Find<QPushButton>(dialog, button)->click(); });
    return ShowModalWithTimerOff(dialog, timer);
  }
  // The texts go by edit number, not by place on the screen: three scales, three turns, three
  // moves.
  void SetTexts(ModificationDialog& dialog, const std::array<const char*, 9>& texts) {
    for (int n = 1; n <= 9; ++n) Edit(dialog, n)->setText(QString::fromUtf8(texts[n - 1]));
  }

  Scene scene;
  test::ScriptedUserInterface ui;
};

TEST_F(ModificationDialogTest, StartsWithTheIdentityAndItsLabels) {
  ModificationDialog dialog(scene, ui);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Модификация");
  const char* start[] = {"1", "1", "1", "0", "0", "0", "0", "0", "0"};
  for (int n = 1; n <= 9; ++n) EXPECT_EQ(Text(Edit(dialog, n)), start[n - 1]) << n;
  // Edit1..3 scale, Edit7..9 move, Edit4..6 turn, in that order from the left.
  EXPECT_EQ(Edit(dialog, 1)->parentWidget()->objectName(), "GroupBox1");
  EXPECT_EQ(Edit(dialog, 7)->parentWidget()->objectName(), "GroupBox3");
  EXPECT_EQ(Edit(dialog, 4)->parentWidget()->objectName(), "GroupBox2");
  // The groups' names do not follow their places: GroupBox3 with the moves stands left of
  // GroupBox2 with the turns.
  EXPECT_LT(Find<QGroupBox>(dialog, "GroupBox3")->x(), Find<QGroupBox>(dialog, "GroupBox2")->x());
  EXPECT_EQ(Find<QLabel>(dialog, "Label1")->text().toStdString(), "По \u0425");      // Cyrillic Х
  EXPECT_EQ(Find<QLabel>(dialog, "Label8")->text().toStdString(), "Вокруг \u0423");  // Cyrillic У
  EXPECT_EQ(Find<QPushButton>(dialog, "BitBtn1")->text().toStdString(), "&Модифицировать");
  EXPECT_EQ(QKeySequence::mnemonic(Find<QPushButton>(dialog, "BitBtn1")->text()),
            QKeySequence(Qt::ALT | Qt::Key(0x041C)));  // Alt and the Cyrillic М
  EXPECT_EQ(Find<QPushButton>(dialog, "BitBtn2")->text().toStdString(), "Не изменять");
}

// Scale 1, move 0 and turn 0 still go through a real press of the modify button. The vertices are
// compared exactly, so not even a rounding difference is allowed.
TEST_F(ModificationDialogTest, TheStartTextsChangeNoCoordinate) {
  Scene before = scene;
  ModificationDialog dialog(scene, ui);
  test::FakeTimer timer;
  EXPECT_EQ(PressModally(dialog, "BitBtn1", timer), ModificationDialog::ModifyResult);
  for (int n : {1, 2}) EXPECT_EQ(scene.Object(n).Primitives, before.Object(n).Primitives);
  EXPECT_TRUE(timer.IsRunning());
  // The timer was stopped once for the time the dialog was open, and it runs again afterwards.
  EXPECT_EQ(timer.stops, 1);
}

TEST_F(ModificationDialogTest, ScalesThenMovesEveryVertexOfEveryObject) {
  ModificationDialog dialog(scene, ui);
  // Scale 2, 1, -1, no turn, move 10, 0.5, 10; the last text also has leading spaces and an
  // exponent. The order matters: moving first would turn x = 3 into (3 + 10) * 2 = 26 instead of
  // 16.
  SetTexts(dialog, {"2", "1", "-1", "0", "0", "0", "10", "0.5", "  1e1"});
  test::FakeTimer timer;
  PressModally(dialog, "BitBtn1", timer);
  for (int n : {1, 2}) {
    SCOPED_TRACE(n);
    const VertexList& vertices = scene.Object(n).Primitives[0].Vertices;
    EXPECT_EQ(vertices[0], (Point3{16.0f, 1.5f, 12.0f}));  // x = 3 * 2 + 10
    // From (0.5, -4, 7): 0.5 * 2 + 10 = 11, -4 + 0.5 = -3.5 and 7 * -1 + 10 = 3.
    EXPECT_EQ(vertices[1], (Point3{11.0f, -3.5f, 3.0f}));
    // The placement and the motion groups stay.
    EXPECT_EQ(scene.Object(n).Translation, (Point3{0.0f, 0.0f, -800.0f}));
    EXPECT_EQ(scene.Object(n).MotionGroups, SmallScene().Object(n).MotionGroups);
  }
  // The fields keep their texts: pressing again repeats the change.
  EXPECT_EQ(Text(Edit(dialog, 1)), "2");
  PressModally(dialog, "BitBtn1", timer);
  // The second press starts from the vertices already changed: 16 * 2 + 10 = 42.
  EXPECT_EQ(scene.Object(1).Primitives[0].Vertices[0].X, 42.0f);
}

TEST_F(ModificationDialogTest, TurnsInRadiansAfterMoving) {
  ModificationDialog dialog(scene, ui);
  SetTexts(dialog, {"1", "1", "1", "0", "0", "3.14159265", "1", "0", "0"});
  // The expected vertices are made with the scene's own turning functions, in the order move, X,
  // Y, Z. Because the result is compared exactly, the zero turns are carried out here too.
  Scene expected = scene;
  for (Point3& v : expected.Object(1).Primitives[0].Vertices) v.X += 1.0f;
  RotateObjectX(expected, 1, 0.0);
  RotateObjectY(expected, 1, 0.0);
  // The angle goes through float before it is widened, as the literal with more digits would
  // otherwise give a slightly different double and other last bits.
  RotateObjectZ(expected, 1, static_cast<double>(3.14159265f));
  test::FakeTimer timer;
  PressModally(dialog, "BitBtn1", timer);
  EXPECT_EQ(scene.Object(1).Primitives, expected.Object(1).Primitives);
  // Half a turn about Z: (4, 1) ends near (-4, -1).
  const Point3& turned = scene.Object(1).Primitives[0].Vertices[0];
  // Turning before moving would give -3 + 1 = -2 here, so this also fixes the order of the two
  // steps.
  EXPECT_NEAR(turned.X, -4.0f, 1e-5);
  EXPECT_NEAR(turned.Y, -1.0f, 1e-5);
}

// One bad field is enough to hold back the whole change, including the good fields. The first case
// has a single bad text, the second has five of different kinds.
TEST_F(ModificationDialogTest, BadTextsTurnRedAndNothingChanges) {
  struct Case {
    std::array<const char*, 9> texts;
    std::array<bool, 9> red;
  };
  const Case cases[] = {
      {{"1", "1", "1", "0", "abc", "0", "0", "0", "0"}, {0, 0, 0, 0, 1, 0, 0, 0, 0}},
      {{"1,5", "", "1", "0", "0", "-", "0", "1e", "12.5 "}, {1, 1, 0, 0, 0, 1, 0, 1, 1}},
  };
  for (const Case& c : cases) {
    Scene before = scene;
    ModificationDialog dialog(scene, ui);
    // A red field from an earlier press turns black again when it is good.
    Edit(dialog, 1)->setText(QStringLiteral("x"));
    test::FakeTimer timer;
    // This first press turns Edit1 red. In the first case its new text is good and the mark must
    // go; in the second it is bad again and the mark must stay.
    PressModally(dialog, "BitBtn1", timer);
    EXPECT_TRUE(IsRed(dialog, 1));
    SetTexts(dialog, c.texts);
    // The result says which button was pressed, not whether anything was modified.
    EXPECT_EQ(PressModally(dialog, "BitBtn1", timer), ModificationDialog::ModifyResult);
    EXPECT_FALSE(dialog.isVisible());  // closes all the same
    for (int n = 1; n <= 9; ++n) EXPECT_EQ(IsRed(dialog, n), c.red[n - 1]) << n;
    EXPECT_EQ(scene.Object(1).Primitives, before.Object(1).Primitives);
    EXPECT_EQ(scene.Object(2).Primitives, before.Object(2).Primitives);
  }
}

TEST_F(ModificationDialogTest, AnOverflowIsReportedAndChangesNothing) {
  Scene before = scene;
  ModificationDialog dialog(scene, ui);
  // 3e38 itself still fits a float, whose limit is about 3.4e38, so the field is accepted and not
  // marked red. Only the product with a vertex goes beyond the range.
  SetTexts(dialog, {"3e38", "1", "1", "0", "0", "0", "0", "0", "0"});  // 3 * 3e38 is too large
  test::FakeTimer timer;
  EXPECT_EQ(PressModally(dialog, "BitBtn1", timer), ModificationDialog::ModifyResult);
  // The error box of the user interface, as every other error of the viewer.
  ASSERT_EQ(ui.errors.size(), 1u);
  EXPECT_FALSE(ui.errors[0].empty());
  for (int n = 1; n <= 9; ++n) EXPECT_FALSE(IsRed(dialog, n)) << n;
  EXPECT_EQ(scene.Object(1).Primitives, before.Object(1).Primitives);
  EXPECT_EQ(scene.Object(2).Primitives, before.Object(2).Primitives);
}

TEST_F(ModificationDialogTest, NotChangingClosesAndChangesNothing) {
  Scene before = scene;
  ModificationDialog dialog(scene, ui);
  // Good texts that would change every vertex, so an unchanged scene can only come from the
  // button.
  SetTexts(dialog, {"2", "2", "2", "1", "1", "1", "5", "5", "5"});
  test::FakeTimer timer;
  EXPECT_EQ(PressModally(dialog, "BitBtn2", timer), ModificationDialog::AbortResult);
  EXPECT_EQ(scene.Object(1).Primitives, before.Object(1).Primitives);
  EXPECT_TRUE(timer.IsRunning());
}

// In a Qt dialog, Enter in an edit normally clicks an auto-default push button. Here that would
// modify the scene by accident, so the key must have no such effect.
TEST_F(ModificationDialogTest, EnterInAnEditDoesNotModify) {
  Scene before = scene;
  ModificationDialog dialog(scene, ui);
  SetTexts(dialog, {"2", "2", "2", "0", "0", "0", "0", "0", "0"});
  test::ShowAndWait(dialog);
  QTest::keyClick(Edit(dialog, 2), Qt::Key_Return);
  EXPECT_EQ(scene.Object(1).Primitives, before.Object(1).Primitives);
}

TEST_F(ModificationDialogTest, WithNoObjectThePressChangesNothing) {
  Scene empty;
  ModificationDialog dialog(empty, ui);
  SetTexts(dialog, {"2", "2", "2", "1", "1", "1", "5", "5", "5"});
  test::FakeTimer timer;
  EXPECT_EQ(PressModally(dialog, "BitBtn1", timer), ModificationDialog::ModifyResult);
  EXPECT_EQ(empty.LoadedCount, 0);
  // The slot can be read even though no object is loaded; it must not gain primitives from the
  // press.
  EXPECT_TRUE(empty.Object(1).Primitives.empty());
}

}  // namespace
}  // namespace kivo
