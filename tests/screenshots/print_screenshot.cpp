// Writes a picture of the print window as it stands after start-up into a folder:
//   kivo_print_screenshot docs/images
// Needs a display (xvfb-run will do). The picture is the client area, without the frame.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <optional>

#include "print/print_window.h"
#include "tests/screenshots/screenshot_support.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> output =
      kivo::screenshots::OutputFolder(argc, argv, "kivo_print_screenshot");
  if (!output) return 2;
  const QDir& folder = *output;
  kivo::screenshots::SilentUserInterface ui;
  kivo::QtPrintDialogs dialogs;
  kivo::PrintWindow window(ui, dialogs, kivo::EmblemFolders());
  window.show();
  QApplication::processEvents();
  const QString path = folder.filePath(QStringLiteral("print_window.png"));
  if (!window.grab().save(path)) {
    QTextStream(stderr) << "cannot write " << path << "\n";
    return 1;
  }
  return 0;
}
