// The control mode dialog: each choice, its own selection, closing without a choice.
#include "dialogs/control_mode_dialog.h"

#include <gtest/gtest.h>

#include <QRadioButton>
#include <memory>
#include <string>

#include "dialogs/modal_showing.h"
#include "tests/dialogs/widget_test_support.h"

namespace kivo {
namespace {

using test::Find;

QRadioButton* Radio(QWidget& dialog, int n) {
  return Find<QRadioButton>(dialog, ("RadioButton" + std::to_string(n)).c_str());
}

TEST(ControlModeDialog, EachChoiceSetsItsModeClosesAndRestartsTheTimer) {
  struct Case {
    int button;
    ControlMode mode = StartControlMode;
  };
  const Case cases[] = {
      {1, ControlMode::MouseMove}, {2, ControlMode::MouseRotate}, {3, ControlMode::KeyboardMove}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    ControlMode mode = StartControlMode;
    ControlModeDialog dialog(mode);
    test::FakeTimer timer;
    bool timerOffWhileOpen = false;
    test::WhenModal(dialog, [&] {
      timerOffWhileOpen = !timer.IsRunning();
      Radio(dialog, c.button)->click();
    });
    ShowModalWithTimerOff(dialog, timer);
    EXPECT_TRUE(timerOffWhileOpen);
    EXPECT_TRUE(timer.IsRunning());
    EXPECT_EQ(timer.stops, 1);
    EXPECT_EQ(timer.starts, 1);
    EXPECT_FALSE(dialog.isVisible());
    const ControlMode expected = c.mode;
    EXPECT_EQ(mode, expected);
  }
}

TEST(ControlModeDialog, ItsSelectionIsItsOwnNotTheMode) {
  ControlMode mode = ControlMode::MouseRotate;  // as the command line may choose
  ControlModeDialog dialog(mode);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Управление Обьектами");
  EXPECT_TRUE(Radio(dialog, 4)->isChecked());
  EXPECT_EQ(Radio(dialog, 4)->text().toStdString(), "Повороты от клавиатуры");

  // Choosing the selected button does nothing and leaves the dialog open.
  test::ShowAndWait(dialog);
  Radio(dialog, 4)->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_TRUE(mode == ControlMode::MouseRotate);

  // Only another choice and then keyboard turns again switch back.
  Radio(dialog, 3)->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(mode == ControlMode::KeyboardMove);
  test::ShowAndWait(dialog);
  EXPECT_TRUE(Radio(dialog, 3)->isChecked());
  Radio(dialog, 4)->click();
  ControlMode keyboardRotate = StartControlMode;
  EXPECT_EQ(mode, keyboardRotate);
}

TEST(ControlModeDialog, ClosingByTheTitleBarKeepsTheMode) {
  ControlMode mode = ControlMode::MouseMove;
  ControlMode before = mode;
  ControlModeDialog dialog(mode);
  test::FakeTimer timer;
  test::WhenModal(dialog, [&] { dialog.close(); });
  ShowModalWithTimerOff(dialog, timer);
  EXPECT_EQ(mode, before);
  EXPECT_TRUE(timer.IsRunning());
}

}  // namespace
}  // namespace kivo
