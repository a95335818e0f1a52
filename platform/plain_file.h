#pragma once
// Plain file access the standard library has no word for: asking whether a file may be opened
// for writing, and rewriting a file in place (the same inode).

#include <string>
#include <string_view>

namespace kivo {

enum class Access { Reading, ReadingAndWriting };

// Whether the file at `path` can be opened for `access` (it is closed again at once).
bool CanOpen(const std::string& path, Access access);

// Writes the bytes into the file at path itself: an existing file is truncated and rewritten, the
// same inode (a symbolic link is refused); a missing one is made. Returns 0, or the errno of the
// failure, after which the file is left empty, or removed when it was made here.
int RewriteFileInPlace(const std::string& path, std::string_view bytes);

}  // namespace kivo
