#include "app/dialog_commands.h"

#include "app/main_window.h"
#include "dialogs/about_dialog.h"
#include "dialogs/control_mode_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/material_dialog.h"
#include "dialogs/modal_showing.h"
#include "dialogs/modification_dialog.h"
#include "dialogs/settings_dialogs.h"

namespace kivo {

void ConnectSettingsDialogs(TfrmCube& window, const SettingsDialogs& dialogs) {
  ViewTimer* timer = &window.TimerControl();
  window.LightDialog = [form = dialogs.Form1] { ShowModeless(*form); };
  window.MaterialDialog = [form = dialogs.Form2] { ShowModeless(*form); };
  window.ControlModeDialog = [form = dialogs.Form3, timer] {
    ShowModalWithTimerOff(*form, *timer);
  };
  window.ModificationDialog = [form = dialogs.Form5, timer] {
    ShowModalWithTimerOff(*form, *timer);
  };
  window.AboutDialog = [form = dialogs.Form4, timer] { ShowModalWithTimerOff(*form, *timer); };
  window.ModificationKey = [form = dialogs.Form5] { form->exec(); };
}

}  // namespace kivo
