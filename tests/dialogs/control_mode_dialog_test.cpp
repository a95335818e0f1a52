// The control mode dialog: each choice, the mode in force shown at each opening, closing without
// a choice.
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

TEST(ControlModeDialog, EachOpeningShowsTheModeInForce) {
  ControlMode mode = ControlMode::MouseRotate;  // as `kivo FILE 2` chooses
  ControlModeDialog dialog(mode);
  EXPECT_EQ(dialog.windowTitle().toStdString(), "Управление Обьектами");
  test::ShowAndWait(dialog);
  EXPECT_TRUE(Radio(dialog, 2)->isChecked());
  EXPECT_EQ(Radio(dialog, 2)->text().toStdString(), "Повороты от мышки");
  EXPECT_FALSE(Radio(dialog, 4)->isChecked());

  // Choosing keyboard turns is now a real change of mode.
  Radio(dialog, 4)->click();
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_EQ(mode, StartControlMode);

  // The mode changed elsewhere (a key, the command line) while the dialog was closed: each
  // opening shows it, and showing it chooses nothing.
  const ControlMode modes[] = {ControlMode::MouseMove, ControlMode::KeyboardMove,
                               ControlMode::KeyboardRotate, ControlMode::MouseRotate};
  for (ControlMode inForce : modes) {
    const int button = static_cast<int>(inForce);
    SCOPED_TRACE(button);
    mode = inForce;
    test::ShowAndWait(dialog);
    EXPECT_TRUE(dialog.isVisible());
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(Radio(dialog, n)->isChecked(), n == button) << n;
    EXPECT_EQ(mode, inForce);
    // Choosing the selected button does nothing and leaves the dialog open.
    Radio(dialog, button)->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(mode, inForce);
    dialog.hide();
  }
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
