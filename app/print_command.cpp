// Creates the print window under the main window and connects the print menu item to it.
#include "app/print_command.h"

#include "app/main_window.h"

namespace kivo {

PrintWindow& CreatePrintWindow(MainWindow& window, PrintDialogs& dialogs,
                               QStringList emblemFolders) {
  auto* printWindow = new PrintWindow(window.Ui(), dialogs, std::move(emblemFolders), &window);
  window.PrintCommand = [&window, printWindow] {
    PrintView(window.TimerControl(), window.CaptureView(), *printWindow, window.Ui());
  };
  return *printWindow;
}

PrintWindow& CreatePrintWindow(MainWindow& window) {
  static QtPrintDialogs qtDialogs;  // no state of its own: one serves every window
  return CreatePrintWindow(window, qtDialogs, EmblemFolders());
}

}  // namespace kivo
