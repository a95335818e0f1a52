// Writes a picture of each settings dialog as it stands after start-up into a folder:
//   kivo_dialog_screenshots docs/images
// Needs a display (xvfb-run will do). The pictures are the client areas, without the frame.

#include <QApplication>
#include <QDir>
#include <QPixmap>
#include <QTextStream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "dialogs/about_dialog.h"
#include "dialogs/control_mode_dialog.h"
#include "dialogs/light_dialog.h"
#include "dialogs/material_dialog.h"
#include "dialogs/modification_dialog.h"
#include "scene/scene_table.h"
#include "scene/view_settings.h"
#include "viewer/navigation_state.h"
#include "viewer/user_interface.h"

namespace {

// No button is pressed while the pictures are taken, so no box is ever shown.
class NoBoxes : public kivo::UserInterface {
 public:
  void ShowInformation(const std::string&) override {}
  void ShowError(const std::string&) override {}
  bool AskYesNo(const std::string&) override { return false; }
  std::optional<std::string> ChooseOpenFile(const kivo::FileChoice&) override { return {}; }
  std::optional<std::string> ChooseSaveFile(const kivo::FileChoice&) override { return {}; }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  if (argc != 2) {
    QTextStream(stderr) << "usage: kivo_dialog_screenshots OUTPUT_FOLDER\n";
    return 2;
  }
  QDir folder(QString::fromLocal8Bit(argv[1]));
  if (!folder.mkpath(QStringLiteral("."))) {
    QTextStream(stderr) << "cannot create " << folder.path() << "\n";
    return 1;
  }

  kivo::LightSettings lights;
  kivo::MaterialSettings material;
  kivo::ControlMode mode = kivo::StartControlMode;
  kivo::Scene scene;
  NoBoxes ui;
  std::vector<std::pair<QString, std::unique_ptr<QDialog>>> dialogs;
  dialogs.emplace_back(QStringLiteral("light_dialog.png"),
                       std::make_unique<kivo::LightDialog>(lights));
  dialogs.emplace_back(QStringLiteral("material_dialog.png"),
                       std::make_unique<kivo::MaterialDialog>(material));
  dialogs.emplace_back(QStringLiteral("control_mode_dialog.png"),
                       std::make_unique<kivo::ControlModeDialog>(mode));
  dialogs.emplace_back(QStringLiteral("about_dialog.png"), std::make_unique<kivo::AboutDialog>());
  dialogs.emplace_back(QStringLiteral("modification_dialog.png"),
                       std::make_unique<kivo::ModificationDialog>(scene, ui));

  int status = 0;
  for (auto& [file, dialog] : dialogs) {
    dialog->show();
    QApplication::processEvents();
    QString path = folder.filePath(file);
    if (!dialog->grab().save(path)) {
      QTextStream(stderr) << "cannot write " << path << "\n";
      status = 1;
    }
    dialog->hide();
  }
  return status;
}
