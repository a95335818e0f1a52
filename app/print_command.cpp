#include "app/print_command.h"

#include "app/main_window.h"

namespace kivo {

TForm6& CreatePrintWindow(TfrmCube& window, PrintDialogs& dialogs) {
  auto* printWindow = new TForm6(window.Ui(), dialogs, &window);
  window.PrintCommand = [&window, printWindow] {
    PrintView(window.TimerControl(), window.CaptureView(), *printWindow, window.Ui());
  };
  return *printWindow;
}

TForm6& CreatePrintWindow(TfrmCube& window) {
  static QtPrintDialogs qtDialogs;  // no state of its own: one serves every window
  return CreatePrintWindow(window, qtDialogs);
}

}  // namespace kivo
