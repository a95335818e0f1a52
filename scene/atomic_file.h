#pragma once
// Writing a file so that it is either replaced whole or left exactly as it was.
//
// The bytes go to a new working file in the target's folder, unnamed where the file system can
// hold one (so that nothing of it outlives the process, however it ends); Commit() flushes it
// to disk, gives it a name and renames it over the target. Until then the target is untouched,
// and a writer destroyed without Commit() leaves nothing behind. Named working files and the
// removal of those a killed writer left are in scene/working_file.h.

#include <memory>
#include <string>
#include <string_view>

#include "scene/error.h"

namespace kivo {

class ReplacingFile;

// A file that could not be written; the text is what the user is shown ("path: reason").
class FileWriteError : public Error {
 public:
  using Error::Error;
};

// Whether Commit() waits until the bytes and the rename are on disk. Saves always do; only the
// benchmarks that measure what a save costs besides the disk go without.
enum class Durability { Synced, Unsynced };

class AtomicFileWriter {
 public:
  // Creates the working file. An existing target that may not be written in place (a read-only
  // file, a folder, a device) is refused here with the system's reason, so a save never replaces
  // what the user could not have overwritten. A replaced file keeps its mode, and its owner and
  // group where the process may set them; a file with several hard links is replaced under
  // this name only (its other names keep the old bytes).
  //
  // A symbolic link stands for the file it points to, as writing in place would: that file is
  // replaced, or created where the link dangles. A link in a sticky folder that others may
  // write (/tmp) is followed only when it is the user's own or the folder owner's, the rule of
  // the kernel's protected symlinks; any other is refused with "Permission denied".
  //
  // A target that is an open file without a name (/proc/self/fd/N of a deleted or unnamed
  // file) has no old bytes anyone could lose: it is written in place.
  explicit AtomicFileWriter(const std::string& targetPath,
                            Durability durability = Durability::Synced);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Flushes the working file to disk and renames it over the target. After a failure the
  // target is as it was and the working file is gone.
  void Commit();

 private:
  std::string shownPath_;  // the path as the caller gave it, for messages
  std::unique_ptr<ReplacingFile> file_;
};

}  // namespace kivo
