// Fills the main window's dialog commands: light and material shown modeless, control mode
// and modification modal with the timer off, the M key's modification with the timer running.
#include "app/dialog_commands.h"

#include "app/main_window.h"
#include "dialogs/about_dialog.h"
#include "dialogs/control_mode_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/material_dialog.h"
#include "dialogs/modal_showing.h"
#include "dialogs/modification_dialog.h"
#include "dialogs/settings_dialogs.h"
#include "viewer/view_timer.h"

namespace kivo {

void ConnectSettingsDialogs(MainWindow& window, const SettingsDialogs& dialogs) {
  ViewTimer* timer = &window.TimerControl();
  // Each lambda captures the form itself, not the struct, because the caller's SettingsDialogs is
  // a local gone before any command runs.
  window.LightDialogCommand = [form = dialogs.Lights] { ShowModeless(*form); };
  window.MaterialDialogCommand = [form = dialogs.MaterialFactors] { ShowModeless(*form); };
  window.ControlModeDialogCommand = [form = dialogs.ControlModeChoice, timer] {
    ShowModalWithTimerOff(*form, *timer);
  };
  window.ModificationDialogCommand = [form = dialogs.Modification, timer] {
    ShowModalWithTimerOff(*form, *timer);
  };
  window.AboutDialogCommand = [form = dialogs.About, timer] {
    ShowModalWithTimerOff(*form, *timer);
  };
  // exec() runs its own event loop, so ticks still arrive meanwhile.
  window.ModificationKey = [form = dialogs.Modification] { form->exec(); };
}

}  // namespace kivo
