#pragma once
// Writing a file so that it is either replaced whole or left exactly as it was.
//
// The bytes go to a new, uniquely named temporary file in the target's directory; Commit()
// flushes it to disk and renames it over the target. Until then the target is untouched, and
// a writer destroyed without Commit() removes its temporary file.

#include <stdexcept>
#include <string>
#include <string_view>

namespace kivo {

// A file that could not be written; the text is what the user is shown ("path: reason").
class FileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AtomicFileWriter {
 public:
  // Creates the temporary file. An existing target that may not be written in place (a
  // read-only file, a directory) is refused here with the system's reason, so a save never
  // replaces what the user could not have overwritten. A target that is a symbolic link to an
  // existing file replaces the file it points to, as writing in place would.
  explicit AtomicFileWriter(const std::string& targetPath);
  ~AtomicFileWriter();
  AtomicFileWriter(const AtomicFileWriter&) = delete;
  AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

  void Write(std::string_view bytes);
  // Flushes the temporary file to disk and renames it over the target. After a failure the
  // target is as it was and the temporary file is gone.
  void Commit();

  const std::string& TargetPath() const { return target_; }
  const std::string& TemporaryPath() const { return temporary_; }

 private:
  [[noreturn]] void Fail(const std::string& path, int error);
  void Discard();

  std::string target_;     // the file that is finally replaced (symbolic links followed)
  std::string shownPath_;  // the path as the caller gave it, for messages
  std::string temporary_;
  int fd_ = -1;
  bool committed_ = false;
};

}  // namespace kivo
