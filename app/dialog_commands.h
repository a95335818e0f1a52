#pragma once
// The main window's commands that show the settings dialogs: "Свет" and "Материал" modeless
// with the scene running, "Управление", "Модификация" and "О программе" modal with the timer off
// until they close, and the M key, which opens the modification with the timer left running.

namespace kivo {

class MainWindow;
struct SettingsDialogs;

// The dialogs must live as long as the window (they normally are its children).
void ConnectSettingsDialogs(MainWindow& window, const SettingsDialogs& dialogs);

}  // namespace kivo
