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
#include "tests/screenshots/screenshot_support.h"
#include "viewer/navigation_state.h"
#include "viewer/user_interface.h"

// Builds five settings dialogs on default-constructed settings and an empty scene, then shows,
// grabs and saves them one after another as PNG files. The application object comes first because
// Qt widgets need it. The exit status is 2 without a usable output folder, 1 if a picture could
// not be saved, and 0 otherwise.
int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const std::optional<QDir> output =
      kivo::screenshots::OutputFolder(argc, argv, "kivo_dialog_screenshots");
  if (!output) return 2;
  const QDir& folder = *output;

  // Declared ahead of the dialogs and so destroyed after them, which keeps any reference a dialog
  // holds valid.
  kivo::LightSettings lights;
  kivo::MaterialSettings material;
  kivo::ControlMode mode = kivo::StartControlMode;
  kivo::Scene scene;
  kivo::screenshots::SilentUserInterface ui;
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
    // No event loop runs here, so the pending show and layout events are handled by hand before
    // the grab.
    QApplication::processEvents();
    QString path = folder.filePath(file);
    if (!dialog->grab().save(path)) {
      QTextStream(stderr) << "cannot write " << path << "\n";
      // A failed picture does not stop the loop; the remaining dialogs are still written.
      status = 1;
    }
    dialog->hide();
  }
  return status;
}
