#pragma once
// Connects the file commands to the main window's "Файлы" menu and the W key.

namespace kivo {

class TfrmCube;

void ConnectFileCommands(TfrmCube& window);

}  // namespace kivo
