// The file commands (open, merge, save, export): their dialogs, questions and work.

#include "viewer/file_commands.h"

#include "export/vrml_document.h"
#include "export/vrml_export.h"
#include "platform/plain_file.h"
#include "scene/file_identity.h"
#include "scene/save_scene.h"
#include "viewer/busy_scope.h"
#include "viewer/error_guard.h"
#include "viewer/file_choices.h"
#include "viewer/view_timer.h"

namespace kivo {
namespace {

void SaveChosen(FileCommandContext& c, const std::string& path) {
  // The same file under another spelling (relative, "./", a link) counts as loaded too: a save
  // onto a loaded source would read the file it is replacing.
  if (IsLoadedSource(c.Scene, path)) {
    c.Ui.ShowError(LoadedNameMessage);
    return;
  }
  // A file that cannot be opened for reading and writing counts as absent: no question, and a
  // read-only file then fails in the save with the system's reason.
  if (CanOpen(path, Access::ReadingAndWriting) && !c.Ui.AskYesNo(OverwriteQuestion)) return;
  BusyScope busy(c.Ui);
  SaveScene(c.Scene, path);
}

void ExportChosen(FileCommandContext& c, const std::string& target) {
  // The export refuses to replace a loaded model by its world; say so before asking anything.
  if (IsLoadedSource(c.Scene, target)) {
    c.Ui.ShowError(LoadedNameMessage);
    return;
  }
  if (CanOpen(target, Access::Reading) && !c.Ui.AskYesNo(OverwriteQuestion)) return;
  try {
    BusyScope busy(c.Ui);  // ended before either box below is shown
    ExportSceneToVrml(c.Scene, target);
  } catch (const VrmlSourceNotFound& e) {
    c.Ui.ShowInformation(e.what());  // the converter's own notice, not an error box
  }
}

}  // namespace

void OpenCommand(FileCommandContext& c) {
  TimerPause pause(c.Timer);
  ShowingErrors(c.Ui, [&] {
    std::optional<std::string> file = c.Ui.ChooseOpenFile(ModelFileToOpen());
    if (!file) return;
    BusyScope busy(c.Ui);
    ClearScene(c.Scene);
    AddObjectFromFile(c.Scene, *file, c.Reporter);
  });
}

void MergeCommand(FileCommandContext& c) {
  TimerPause pause(c.Timer);
  ShowingErrors(c.Ui, [&] {
    std::optional<std::string> file = c.Ui.ChooseOpenFile(ModelFileToOpen());
    if (!file) return;
    BusyScope busy(c.Ui);
    AddObjectFromFile(c.Scene, *file, c.Reporter);
  });
}

void SaveCommand(FileCommandContext& c) {
  TimerPause pause(c.Timer);
  ShowingErrors(c.Ui, [&] {
    std::optional<std::string> file = c.Ui.ChooseSaveFile(ModelFileToSave());
    if (file) SaveChosen(c, *file);
  });
}

void ExportCommand(FileCommandContext& c, ExportStart start) {
  auto run = [&] {
    ShowingErrors(c.Ui, [&] {
      std::optional<std::string> target = c.Ui.ChooseSaveFile(VrmlFileToExport());
      if (target) ExportChosen(c, *target);
    });
  };
  if (start == ExportStart::FromKey) {
    run();  // the key leaves the timer running: motions go on while the dialogs are open
    return;
  }
  TimerPause pause(c.Timer);
  run();
}

}  // namespace kivo
