// The thumbnail's bounds: its input size, its address space and its time.

#include "cli/thumbnail_bounds.h"

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "platform/heap_settings.h"
#include "platform/plain_file.h"
#include "platform/process_limits.h"

namespace kivo::cli {

bool ThumbnailInputsAcceptable(const std::vector<std::string>& files, std::string* error) {
  std::uintmax_t total = 0;
  for (const std::string& file : files) {
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(file, failure);
    if (failure) continue;  // the loader reports what cannot be opened
    if (!std::filesystem::is_regular_file(status)) {
      *error = file + " is not a regular file (no thumbnail)";
      return false;
    }
    total += std::filesystem::file_size(file, failure);
    if (total > MaxThumbnailInputBytes) {
      *error = file + " is larger than a thumbnail is drawn of (" +
               std::to_string(MaxThumbnailInputBytes >> 20) + " MiB; no thumbnail)";
      return false;
    }
  }
  return true;
}

void PrepareThumbnailDriver() {
  SetEnvironmentVariable("LP_NUM_THREADS", "0");
  UseOneHeapArena();
}

void ArmThumbnailBounds() {
  LimitAddressSpaceGrowth(ThumbnailAddressSpace);
  EndProcessAfter(ThumbnailCpuSeconds, ThumbnailWallSeconds,
                  "t3g render: the thumbnail took too long (nothing was written)\n", 2);
}

void DisarmThumbnailTimers() { StopProcessClocks(); }

void WriteFileInPlace(const std::string& path, const std::string& bytes) {
  // Half a picture is worse than none: a reader would take it for the thumbnail.
  if (int error = RewriteFileInPlace(path, bytes); error != 0)
    throw std::runtime_error("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace kivo::cli
