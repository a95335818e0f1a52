#pragma once
// The system's part of replacing a file whole: a working file beside the target, its flush to
// disk, its name and its rename over the target.
//
// The rules (which targets are refused, what a replaced file keeps, how symbolic links are
// followed) are those of scene/atomic_file.h, which puts the user's text on the errors: here a
// failure is a std::system_error carrying the errno, after which the working file is gone and
// the target is as it was. Named working files are in platform/working_file.h.

#include <string>
#include <string_view>

namespace kivo {

class ReplacingFile {
 public:
  // Creates the working file; `synced` says whether Commit() waits for the disk.
  ReplacingFile(const std::string& targetPath, bool synced);
  ~ReplacingFile();
  ReplacingFile(const ReplacingFile&) = delete;
  ReplacingFile& operator=(const ReplacingFile&) = delete;

  // False after a failure or the commit.
  bool IsOpen() const { return fd_ >= 0; }
  void Write(std::string_view bytes);
  void Commit();

 private:
  [[noreturn]] void Fail(int error);
  void FollowLinks();
  void CopyToNamedWorkingFile();
  void Discard();

  std::string shownPath_;  // the path as the caller gave it
  std::string target_;
  int folder_ = -1;        // the target's folder
  std::string name_;       // the target's name in it
  std::string temporary_;  // the working file's path, while it has a name
  std::string temporaryName_;
  int fd_ = -1;
  bool inPlace_ = false;  // an unnamed target, written directly
  bool committed_ = false;
  bool synced_;
};

}  // namespace kivo
