// Writes a picture of the print window as it stands after start-up into a folder:
//   kivo_print_screenshot docs/images
// Needs a display (xvfb-run will do). The picture is the client area, without the frame.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <optional>

#include "print/print_window.h"

namespace {

// The window only needs the user interface when something fails.
class SilentUserInterface : public kivo::UserInterface {
 public:
  void ShowInformation(const std::string&) override {}
  void ShowError(const std::string& text) override { QTextStream(stderr) << text.c_str() << "\n"; }
  bool AskYesNo(const std::string&) override { return false; }
  std::optional<std::string> ChooseOpenFile(const kivo::FileChoice&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const kivo::FileChoice&) override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: kivo_print_screenshot OUTPUT_FOLDER\n";
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    QTextStream(stderr) << "cannot create " << folder.path() << "\n";
    return 1;
  }
  SilentUserInterface ui;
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
