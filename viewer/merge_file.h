#pragma once
// Adding files to the scene with the timer off, as the merge command and files dropped onto the
// main window do.

#include <string>
#include <vector>

#include "scene/load_files.h"
#include "scene/load_object.h"
#include "viewer/busy_scope.h"
#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

namespace kivo {

// The file becomes object LoadedCount + 1 at Z = -800 and the current object; the timer runs
// again afterwards, whatever its state before. Returns the object's number, 0 when the scene is
// full. ui shows that it works meanwhile.
inline int MergeFile(Scene& scene, const std::string& path, LoadReporter& reporter,
                     ViewTimer& timer, UserInterface& ui) {
  TimerPause pause(timer);
  BusyScope busy(ui);
  return AddObjectFromFile(scene, path, reporter);
}

// Several files at once (a drop of several), as MergeFile for each in turn would add them: read
// side by side, merged in the order given. Returns the last object's number, 0 when none was
// added.
inline int MergeFiles(Scene& scene, const std::vector<std::string>& paths, LoadReporter& reporter,
                      ViewTimer& timer, UserInterface& ui) {
  TimerPause pause(timer);
  BusyScope busy(ui);
  return AddObjectsFromFiles(scene, paths, reporter);
}

}  // namespace kivo
