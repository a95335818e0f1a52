#pragma once
// Adding one file to the scene with the timer off, as the merge command and a file dropped onto
// the main window do.

#include <string>

#include "scene/load_object.h"
#include "viewer/user_interface.h"
#include "viewer/view_timer.h"

namespace kivo {

// The file becomes object LoadedCount + 1 at Z = -800 and the current object; the timer runs
// again afterwards, whatever its state before. Returns the object's number, 0 when the scene is
// full.
inline int MergeFile(Scene& scene, const std::string& path, LoadReporter& reporter,
                     ViewTimer& timer) {
  TimerPause pause(timer);
  return AddObjectFromFile(scene, path, reporter);
}

}  // namespace kivo
