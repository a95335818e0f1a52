#pragma once
// Connects the file commands to the main window's "Файлы" menu and the W key.

namespace kivo {

class MainWindow;

void ConnectFileCommands(MainWindow& window);

}  // namespace kivo
