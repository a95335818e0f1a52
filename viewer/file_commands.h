#pragma once
// The file commands of the main window's "Файлы" menu, without Qt: open, merge, save and the
// VRML export. Each talks to the user through UserInterface, so the logic is tested without
// modal windows.

#include "scene/load_object.h"
#include "scene/scene_table.h"
#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

namespace kivo {

inline constexpr const char* OverwriteQuestion = "Такой файл существует, переписать?";

struct FileCommandContext {
  kivo::Scene& Scene;  // qualified: the member takes the type's name
  UserInterface& Ui;
  ViewTimer& Timer;
  LoadReporter& Reporter;
};

// "Загрузить": the scene is replaced by one chosen file.
void OpenCommand(FileCommandContext& context);
// "Слияние с ....": one chosen file is added to the scene.
void MergeCommand(FileCommandContext& context);
// "Запись": the scene is saved as a T3G file, never onto a loaded source.
void SaveCommand(FileCommandContext& context);
// "Экспорт WRML" (timer off while it runs) and the W key (timer left running).
enum class ExportStart { FromMenu, FromKey };
void ExportCommand(FileCommandContext& context, ExportStart start);

}  // namespace kivo
