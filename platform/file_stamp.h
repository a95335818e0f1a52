#pragma once
// What the file system says about a file at one moment, compared to tell whether it changed or
// still grows: whether it exists, which file the name leads to, its size and its times.

#include <cstdint>
#include <string>
#include <vector>

namespace kivo {

struct FileStamp {
  bool Exists = false;
  std::uint64_t Device = 0;
  std::uint64_t Inode = 0;  // another file under the name (a replace by rename) is a change
  std::int64_t Size = 0;
  std::int64_t ModifiedNs = 0;  // last write
  std::int64_t ChangedNs = 0;   // last write, rename or change of the file's attributes
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the file the path leads to (links followed); a name that leads to nothing, or to
// something that cannot be looked at, gives the stamp of a missing file.
FileStamp StampOf(const std::string& path);

// One stamp per path, in the order given.
std::vector<FileStamp> StampsOf(const std::vector<std::string>& paths);

}  // namespace kivo
