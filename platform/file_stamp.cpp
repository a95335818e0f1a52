// File stamps from stat(2): one call per file, no reading.
#include "platform/file_stamp.h"

#include <sys/stat.h>

namespace kivo {
namespace {

// Widens the seconds before multiplying so the product is 64-bit: 2 s and 5 ns give 2'000'000'005.
std::int64_t Nanoseconds(const timespec& t) {
  return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

}  // namespace

FileStamp StampOf(const std::string& path) {
  struct stat status {};
  // Every failure, not just a missing name, gives the default stamp, so two failed looks compare
  // equal.
  if (::stat(path.c_str(), &status) != 0) return {};
  FileStamp stamp;
  stamp.Exists = true;
  stamp.Device = static_cast<std::uint64_t>(status.st_dev);
  stamp.Inode = static_cast<std::uint64_t>(status.st_ino);
  stamp.Size = static_cast<std::int64_t>(status.st_size);
  stamp.ModifiedNs = Nanoseconds(status.st_mtim);
  stamp.ChangedNs = Nanoseconds(status.st_ctim);
  return stamp;
}

std::vector<FileStamp> StampsOf(const std::vector<std::string>& paths) {
  std::vector<FileStamp> stamps;
  stamps.reserve(paths.size());
  // A failed path still adds its stamp, so stamps[i] belongs to paths[i].
  for (const std::string& path : paths) stamps.push_back(StampOf(path));
  return stamps;
}

}  // namespace kivo
