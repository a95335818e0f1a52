#pragma once
// How the main window's menu shows the dialogs: the light and material dialogs modeless with the
// scene running behind them, the others modal with the timer off until they close.

#include <QDialog>

#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

namespace kivo {

// Shows the dialog without blocking; one already shown comes to the front.
inline void ShowModeless(QDialog& dialog) {
  dialog.show();
  dialog.raise();
  dialog.activateWindow();
}

// Stops the timer, shows the dialog modally and starts the timer again when it has closed.
inline int ShowModalWithTimerOff(QDialog& dialog, ViewTimer& timer) {
  TimerPause pause(timer);
  return dialog.exec();
}

}  // namespace kivo
