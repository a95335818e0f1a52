#pragma once
// Adding files to the scene with the timer off, as files dropped onto the main window are.

#include <string>
#include <vector>

#include "scene/load_files.h"
#include "viewer/busy_scope.h"
#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

namespace kivo {

// Files dropped onto the main window, one or several: read side by side and merged in the order
// given, each as object LoadedCount + 1 at Z = -800 and then the current object; the timer runs
// again afterwards, whatever its state before. Returns the last object's number, 0 when none was
// added (the scene full). ui shows that it works meanwhile.
inline int MergeFiles(Scene& scene, const std::vector<std::string>& paths, LoadReporter& reporter,
                      ViewTimer& timer, UserInterface& ui) {
  TimerPause pause(timer);
  BusyScope busy(ui);
  return AddObjectsFromFiles(scene, paths, reporter);
}

}  // namespace kivo
