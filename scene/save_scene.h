#pragma once
// Writing every loaded object into one T3G file.
//
// Each object's source file is read again, scan line by scan line, and copied with the current
// state in place of its geometry: comment lines pass through unchanged, each type-2 record gets
// the current coordinates of its primitive, each type-3 record its displacement turned by the
// object's Axes and its vertex numbers shifted past the vertices of the objects before it, and
// one type-1 record carries the total number of primitives.

#include <string>

#include "scene/atomic_file.h"
#include "scene/error.h"
#include "scene/scene_table.h"

namespace kivo {

// Shown when the target is the file behind one of the loaded objects.
inline constexpr const char* LoadedNameMessage =
    "Данное имя есть среди загруженных, запись невозможна";

// The save failed; the text is what the user is shown. The target is left as it was.
class SaveError : public Error {
 public:
  using Error::Error;
};

// The date and time written into the first line, as UTF-8 text.
struct SaveTimestamp {
  std::string Date;
  std::string Time;
};

// Now, in the user's short date and long time formats (the C library's "%x" and "%X" under the
// process's LC_TIME locale).
SaveTimestamp CurrentSaveTimestamp();

// Writes objects 1..LoadedCount into fileName. The file is replaced only when everything was
// written; on any failure (a target that may not be written, a source that cannot be read, a
// bad number in a source, a full disk) it throws SaveError and the old file stays byte for byte.
// A target that is the same file as one of the loaded sources is refused with LoadedNameMessage.
// The file is on disk when the call returns, unless `durability` says otherwise.
void SaveScene(const Scene& scene, const std::string& fileName);
void SaveScene(const Scene& scene, const std::string& fileName, const SaveTimestamp& when,
               Durability durability = Durability::Synced);

}  // namespace kivo
