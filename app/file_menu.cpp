// Connects the file commands to the main window's "Файлы" menu and the W key.
#include "app/file_menu.h"

#include <memory>

#include "app/main_window.h"
#include "viewer/file_commands.h"

namespace kivo {

void ConnectFileCommands(MainWindow& window) {
  auto context = std::make_shared<FileCommandContext>(FileCommandContext{
      window.State().Scene, window.Ui(), window.TimerControl(), window.Reporter()});
  window.OpenCommand = [context] { OpenCommand(*context); };
  window.MergeCommand = [context] { MergeCommand(*context); };
  window.SaveCommand = [context] { SaveCommand(*context); };
  window.ExportCommand = [context] { ExportCommand(*context, ExportStart::FromMenu); };
  window.ExportKey = [context] { ExportCommand(*context, ExportStart::FromKey); };
}

}  // namespace kivo
