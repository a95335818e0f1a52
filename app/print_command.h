#pragma once
// The print window and the main window's print command ("Файлы" → "Печать").

#include "print/print_window.h"

namespace kivo {

class MainWindow;

// Creates the print window, hidden and living as long as the main window, and connects the
// menu item to it: the timer off, the view captured as drawn, the print window shown
// (modeless, so the view goes on running behind it), the timer on. The emblems are looked for
// in emblemFolders, in order.
PrintWindow& CreatePrintWindow(MainWindow& window, PrintDialogs& dialogs,
                               QStringList emblemFolders);
// The same with Qt's print and page set-up dialogs and the emblems where the program finds
// them (EmblemFolders()).
PrintWindow& CreatePrintWindow(MainWindow& window);

}  // namespace kivo
