// The menu items and the M key that show the settings dialogs, on the real main window.
#include "app/dialog_commands.h"

#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "app/main_window.h"
#include "app/print_command.h"
#include "dialogs/about_dialog.h"
#include "dialogs/control_mode_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/material_dialog.h"
#include "dialogs/modification_dialog.h"
#include "dialogs/settings_dialogs.h"
#include "tests/support/scripted_user_interface.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

// Fixture with one loaded scene, the main window on show and the settings dialogs connected to it.
// Members are destroyed in reverse order of declaration, so the dialogs go first, then the window,
// and last the `ui` and `state` both were built from; keep that order when adding members.
class DialogCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    window = std::make_unique<MainWindow>(state, ui);
    window->LoadStartupFile({test::ExamplePath("cube.t3g")});
    dialogs = std::make_unique<SettingsDialogs>(state.Lights, state.Material, state.Mode,
                                                state.Scene, ui, window.get());
    ConnectSettingsDialogs(*window, *dialogs);
    window->show();
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // window that never appeared.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // Finds the action by its Qt object name, not its visible text. For an item that opens a modal
  // dialog, the call comes back only when that dialog has closed.
  void Menu(const char* item) {
    QAction* action = window->findChild<QAction*>(item);
    ASSERT_NE(action, nullptr) << item;
    // The ASSERT above leaves only this helper, not the calling test; it is there to keep a null
    // action from being triggered.
    action->trigger();
  }
  // Runs `whileOpen` inside the modal showing that `open` starts, noting the timer meanwhile.
  bool TimerRanWhileOpen(QDialog& dialog, const std::function<void()>& open,
                         const std::function<void()>& whileOpen) {
    bool running = false;
    // Queued before `open()`, because a modal showing blocks there; the zero-delay callback then
    // fires from the dialog's own event loop.
    QTimer::singleShot(0, &dialog, [&] {
      EXPECT_TRUE(dialog.isVisible());
      // Read before `whileOpen`, which ends the showing and with it the state being measured.
      running = window->TimerControl().IsRunning();
      whileOpen();
    });
    // Returns once `whileOpen` has closed the dialog, so each callback passed in has to end the
    // showing itself.
    open();
    EXPECT_FALSE(dialog.isVisible());
    return running;
  }

  AppState state;
  test::ScriptedUserInterface ui;
  std::unique_ptr<MainWindow> window;
  std::unique_ptr<SettingsDialogs> dialogs;
};

TEST_F(DialogCommandsTest, LightAndMaterialOpenBesideTheRunningScene) {
  struct Case {
    const char* item;
    QDialog* dialog;
  };
  const Case cases[] = {{"N4", dialogs->Lights}, {"N5", dialogs->MaterialFactors}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.item);
    Menu(c.item);  // returns at once
    EXPECT_TRUE(c.dialog->isVisible());
    EXPECT_FALSE(c.dialog->isModal());
    EXPECT_TRUE(window->TimerControl().IsRunning());
    Menu(c.item);  // an open one stays the one window
    EXPECT_TRUE(c.dialog->isVisible());
    // Closed at the end of each pass, so the material dialog is tested without the light dialog
    // still open.
    c.dialog->close();
  }
}

TEST_F(DialogCommandsTest, ControlModeIsModalWithTheTimerOff) {
  // The click on the radio button both picks the mode and closes the dialog; no separate OK step
  // follows.
  bool running = TimerRanWhileOpen(
      *dialogs->ControlModeChoice, [&] { Menu("N6"); },
      [&] { dialogs->ControlModeChoice->findChild<QRadioButton*>("RadioButton2")->click(); });
  EXPECT_FALSE(running);
  EXPECT_TRUE(window->TimerControl().IsRunning());
  EXPECT_TRUE(state.Mode == ControlMode::MouseRotate);
  EXPECT_FALSE(state.Mode == ControlMode::KeyboardRotate);
}

// `kivo FILE 2` starts in mouse turns; the dialog opened then shows that mode, not its first
// button, and so choosing keyboard turns in it is a change.
TEST(ControlModeFromTheCommandLine, TheDialogShowsTheModeInForce) {
  // Built by hand, not with the fixture, since the mode argument "2" must be loaded before the
  // dialogs are created.
  AppState state;
  test::ScriptedUserInterface ui;
  MainWindow window(state, ui);
  window.LoadStartupFile({test::ExamplePath("cube.t3g"), "2"});
  SettingsDialogs dialogs(state.Lights, state.Material, state.Mode, state.Scene, ui, &window);
  ConnectSettingsDialogs(window, dialogs);
  window.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  ASSERT_TRUE(state.Mode == ControlMode::MouseRotate);
  QDialog& dialog = *dialogs.ControlModeChoice;
  auto radio = [&](int n) {
    return dialog.findChild<QRadioButton*>(QStringLiteral("RadioButton%1").arg(n));
  };
  // Both start at the opposite of what is expected, so the checks below fail if the callback never
  // runs.
  bool shownMouseTurns = false, shownKeyboardTurns = true;
  QTimer::singleShot(0, &dialog, [&] {
    // Both buttons are read before the click, which would change what they show.
    shownMouseTurns = radio(2)->isChecked();
    shownKeyboardTurns = radio(4)->isChecked();
    radio(4)->click();
    if (dialog.isVisible()) dialog.close();  // the click chose nothing: end the showing anyway
  });
  window.OpenControlModeDialog();
  EXPECT_TRUE(shownMouseTurns);
  EXPECT_FALSE(shownKeyboardTurns);
  EXPECT_FALSE(dialog.isVisible());
  EXPECT_TRUE(state.Mode == ControlMode::KeyboardRotate);
}

TEST_F(DialogCommandsTest, AboutIsModalWithTheTimerOff) {
  bool running = TimerRanWhileOpen(
      *dialogs->About, [&] { Menu("N8"); }, [&] { dialogs->About->close(); });
  EXPECT_FALSE(running);
  EXPECT_TRUE(window->TimerControl().IsRunning());
}

TEST_F(DialogCommandsTest, ModificationFromTheMenuStopsTheTimerAndFromTheKeyDoesNot) {
  ASSERT_EQ(state.Scene.LoadedCount, 1);
  // A copy, not a reference, so it keeps the position from before the dialog moves the object.
  const Point3 first = state.Scene.Object(1).Primitives.at(0).Vertices.at(0);
  bool running = TimerRanWhileOpen(
      *dialogs->Modification, [&] { Menu("N7"); },
      [&] {
        dialogs->Modification->findChild<QLineEdit*>("Edit7")->setText("10");
        dialogs->Modification->findChild<QPushButton*>("BitBtn1")->click();
      });
  EXPECT_FALSE(running);
  EXPECT_TRUE(window->TimerControl().IsRunning());
  EXPECT_EQ(state.Scene.Object(1).Primitives[0].Vertices[0].X, first.X + 10.0f);

  // The same dialog again, now by key and left through the other button: X must stay at first.X +
  // 10, where a second shift by 10 would give first.X + 20.
  running = TimerRanWhileOpen(
      *dialogs->Modification, [&] { window->PressKey(NavKey::M, false); },
      [&] { dialogs->Modification->findChild<QPushButton*>("BitBtn2")->click(); });
  EXPECT_TRUE(running);
  EXPECT_TRUE(window->TimerControl().IsRunning());
  EXPECT_EQ(state.Scene.Object(1).Primitives[0].Vertices[0].X, first.X + 10.0f);
}

// A screen reader announces each of the seven windows as a window: the main window and the print
// window as frames, the settings dialogs as dialogs (none as a mere filler).
TEST_F(DialogCommandsTest, EveryWindowHasTheRoleOfAWindow) {
  PrintWindow& print = CreatePrintWindow(*window);
  struct Case {
    const char* name;
    QWidget* widget;
    QAccessible::Role role;
  };
  const Case cases[] = {
      {"main", window.get(), QAccessible::Window},
      {"light", dialogs->Lights, QAccessible::Dialog},
      {"material", dialogs->MaterialFactors, QAccessible::Dialog},
      {"control mode", dialogs->ControlModeChoice, QAccessible::Dialog},
      {"modification", dialogs->Modification, QAccessible::Dialog},
      {"about", dialogs->About, QAccessible::Dialog},
      {"print", &print, QAccessible::Window},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Qt owns the returned interface, so the test doesn't delete it.
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(c.widget);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), c.role);
    EXPECT_EQ(face->text(QAccessible::Name), c.widget->windowTitle());
    // Without this check, an empty name would match an empty title and pass.
    EXPECT_FALSE(c.widget->windowTitle().isEmpty());
  }
}

}  // namespace
}  // namespace kivo
