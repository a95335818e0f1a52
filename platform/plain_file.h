#pragma once
// Plain file access the standard library has no word for: asking whether a file may be opened
// for writing, opening a file to read without waiting on a pipe or device, and rewriting a file
// in place (the same inode).

#include <cstdio>
#include <string>
#include <string_view>

namespace kivo {

enum class Access { Reading, ReadingAndWriting };

// Whether the file at `path` can be opened for `access` (it is closed again at once).
bool CanOpen(const std::string& path, Access access);

// A file opened for reading; what kind of file was opened is checked on the open file, not on
// the path, which may have been swapped since the caller looked at it.
struct OpenedForReading {
  std::FILE* File = nullptr;  // a regular file; the caller closes it
  int Error = 0;              // the errno when nothing could be opened (EISDIR for a folder)
  bool NotRegular = false;    // a pipe, device or socket was opened, and closed again: it may
                              // never end or never give a byte
};

// Opens the file at `path` for reading without waiting: the opening of a pipe nobody writes
// returns at once.
OpenedForReading OpenForReading(const std::string& path);

// Writes the bytes into the file at path itself: an existing file is truncated and rewritten, the
// same inode (a symbolic link is refused); a missing one is made. Returns 0, or the errno of the
// failure, after which the file is left empty, or removed when it was made here.
int RewriteFileInPlace(const std::string& path, std::string_view bytes);

}  // namespace kivo
