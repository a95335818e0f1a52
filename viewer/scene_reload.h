#pragma once
// Loading a watched scene again from its files: into a scene of its own, which takes the place of
// the shown one only when every file loaded completely; and what is said when one did not (a
// line for standard error and a short note for the window's title, never a box to click away).

#include <string>
#include <vector>

#include "platform/file_stamp.h"
#include "scene/scene_table.h"

namespace kivo {

// The title's note for a file that is not there, and for one that is there but cannot be opened.
inline constexpr const char* FileMissingNote = "Нет файла";
inline constexpr const char* FileNotOpenedNote = "Файл не открыт";

struct WatchProblem {
  std::string Note;      // UTF-8: the load message's text, or one of the notes above
  std::string FileName;  // as the scene names it (bytes); empty when the message names none
  std::string Line;      // for standard error, without its line end
};

// The files of objects 1..LoadedCount in their order: what the watch follows and a reload loads.
std::vector<std::string> SceneFiles(const Scene& scene);

struct ReloadOutcome {
  bool Replaced = false;
  std::vector<WatchProblem> Problems;  // in the order the load met them; empty when Replaced
};

// Loads `files` into a fresh scene as the start-up load and the merges do, side by side and
// merged in the order given. When every file opened and none gave a load message, the fresh
// scene replaces `scene`: each object's geometry, placement and motions are its file's again,
// and the current object number stays where that object still exists (otherwise it is the last
// one loaded). Otherwise `scene` stays exactly as it was.
ReloadOutcome ReloadScene(Scene& scene, const std::vector<std::string>& files);

// The problems of the files whose stamps say they are missing (stamps in the order of files).
std::vector<WatchProblem> MissingFiles(const std::vector<std::string>& files,
                                       const std::vector<FileStamp>& stamps);

}  // namespace kivo
