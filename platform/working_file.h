#pragma once
// Named working files beside a target, and the removal of those whose writer has ended.
//
// A save writes into an unnamed file where the file system can hold one; a name is needed only
// for the moment before the rename over the target, or on file systems without unnamed files.
// The working file of the target NAME is then ".NAME.kivo-RRRRRRRRCCCC.tmp": eight random
// letters or digits and four that are a check of them and NAME, so a user's own file does not
// have that shape by accident. Its writer holds an exclusive flock on it from before it has a
// name until it is renamed or removed; a working file that nobody holds was left by a writer
// that has ended, in whatever process, PID namespace or run of the program it was.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace kivo {

// The working-file name of the target file name `target` (no folder) for the eight characters
// `random`.
std::string WorkingFileName(std::string_view target, std::string_view random);

// Whether `name` is exactly a working-file name of `target`, check included.
bool IsWorkingFileName(std::string_view name, std::string_view target);

// Eight random letters and digits for WorkingFileName.
std::string RandomWorkingPart();

// Gives a new working-file name of `target` in the folder `folderFd` to the open file `fd`, which
// the caller has already locked (an unnamed file). Returns the name, or "" with errno set.
std::string LinkWorkingFile(int fd, int folderFd, std::string_view target);

// A new, empty working file of `target` in the folder `folderFd`, open for reading and writing
// and locked; `mode` as for open(2). On failure Fd is -1 and errno says why.
struct NamedWorkingFile {
  int Fd = -1;
  std::string Name;
};
NamedWorkingFile CreateNamedWorkingFile(int folderFd, std::string_view target, mode_t mode);

// Removes the working files of `target` in the folder `folderFd` that no writer holds. Files of
// another shape, of another target, or held by a running writer are never touched; a folder
// that cannot be listed is left as it is.
void RemoveAbandonedWorkingFiles(int folderFd, std::string_view target);

}  // namespace kivo
