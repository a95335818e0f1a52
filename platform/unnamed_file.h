#pragma once
// Files without a name: opened in a folder so that nothing of them outlives the process.

#include <sys/types.h>

#include <string>

namespace kivo {

// Whether the file may later be given a name (linkat) or stays without one for good.
enum class Naming { MayBeNamed, NeverNamed };

// Opens a new file without a name in the folder `folderFd` (AT_FDCWD for the current one) or in
// the folder `path` relative to it, for reading and writing, `mode` as for open(2). Returns the
// descriptor, or -1 with errno set; FileSystemLacksUnnamedFiles(errno) then says whether the
// file system cannot hold such a file at all, where a caller takes a named file instead.
int OpenUnnamedFile(int folderFd, const std::string& path, mode_t mode, Naming naming);

// Whether an error of OpenUnnamedFile means that the file system has no unnamed files.
bool FileSystemLacksUnnamedFiles(int error);

// A scratch file in `folder` that nothing outlives the process, however it ends: unnamed where
// the file system can hold one, else made as a locked working file of STEM (platform/
// working_file.h) that is removed at once (the file stays open), and that a later scratch file
// of STEM removes where a kill came between. Path() reaches it through /proc/self/fd.
class ScratchFile {
 public:
  ScratchFile(const std::string& folder, const std::string& stem);
  ~ScratchFile();
  ScratchFile(const ScratchFile&) = delete;
  ScratchFile& operator=(const ScratchFile&) = delete;

  // 0 when the file is open, else the errno of the failure.
  int Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  int fd_ = -1;
  int error_ = 0;
  std::string path_;
};

}  // namespace kivo
