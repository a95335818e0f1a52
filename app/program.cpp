// The viewer's program: the application, the main window, the dialogs, the message loop.
#include "app/program.h"

#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFontDatabase>
#include <QLibraryInfo>
#include <QTranslator>

#include "app/command_options.h"
#include "app/dialog_commands.h"
#include "app/file_menu.h"
#include "app/main_window.h"
#include "app/print_command.h"
#include "app/qt_user_interface.h"
#include "app/scene_file_watch.h"
#include "app/window_system.h"
#include "dialogs/settings_dialogs.h"
#include "scene/load_files.h"
#include "viewer/app_state.h"
#include "viewer/command_line.h"

namespace kivo {

void UseViewerFont() {
  QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
  font.setStyleHint(QFont::SansSerif);
  font.setPointSize(8);
  QApplication::setFont(font);
}

void UseRussianQtTexts() {
  static QTranslator translator;  // lives as long as the application
  if (translator.load("qtbase_ru", QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    QApplication::installTranslator(&translator);
  }
}

namespace {

// The dialog windows: created once, hidden, after the main window, in this order: light sources,
// material, control mode, about, modification, print. Each fills in the main window's commands
// that show it.
void CreateDialogs(MainWindow& window, AppState& state, UserInterface& ui) {
  // Children of the window: they live as long as it does.
  SettingsDialogs settings(state.Lights, state.Material, state.Mode, state.Scene, ui, &window);
  ConnectSettingsDialogs(window, settings);
  CreatePrintWindow(window);
}

}  // namespace

int RunKivo(int argc, char** argv) {
  // The options first, before any display is opened: --help and --version need none.
  const KivoOptions options = ParseKivoOptions(argc, argv);
  if (options.Do != KivoOptions::Action::Run) return AnswerKivoOptions(options);
  // Before Qt can abort for want of a window, one line of what is missing.
  HeldDisplayConnection checked;
  if (const std::optional<std::string> why = WhyNoWindow(argc, argv, checked)) {
    std::cerr << *why << '\n';
    return 1;
  }

  // The start-up file is read while Qt starts and makes the window; it is added to the scene,
  // and its messages shown, where the start-up load has always done it.
  std::unique_ptr<BackgroundLoad> preread;
  if (const StartupRequest request = ParseCommandLine(options.Arguments); !request.AskForFile)
    preread = std::make_unique<BackgroundLoad>(request.File);

  QApplication app(argc, argv);
  checked = HeldDisplayConnection();  // Qt has its own connection now
  QApplication::setApplicationName("kivo");
  UseViewerFont();
  UseRussianQtTexts();

  // Before anything else runs, the scene, the lights and the material hold their start values.
  AppState state;
  QtUserInterface ui;
  MainWindow window(state, ui);
  ui.SetParent(&window);
  CreateDialogs(window, state, ui);
  ConnectFileCommands(window);
  // Closing the main window ends the program even while a modeless dialog is open.
  window.Closed = [] { QApplication::quit(); };
  window.show();
  // The start-up file (or the open dialog) once the window and its dialogs exist.
  window.LoadStartupFile(options.Arguments, preread.get());
  // With --watch the scene follows its files from now on (a child of the window).
  if (options.Watch) new SceneFileWatch(window, std::cerr);
  return QApplication::exec();
}

}  // namespace kivo
