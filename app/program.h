#pragma once
// The viewer's program: the application, the main window, the dialogs, the message loop.

namespace kivo {

// The desktop's sans-serif font at 8 pt for every window, so the pixel layouts of the dialogs
// fit as they were drawn.
void UseViewerFont();

// Qt's own texts (file dialogs, standard buttons) in Russian, like the rest of the interface.
// Does nothing where the translations are not installed.
void UseRussianQtTexts();

// Runs the viewer; returns the exit status (0 after "Выход" or Esc).
int RunKivo(int argc, char** argv);

}  // namespace kivo
