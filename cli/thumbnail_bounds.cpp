// The bounds of a thumbnail's work: the inputs' size, processor and wall time, address space.

#include "cli/thumbnail_bounds.h"

#include <cstring>
#include <filesystem>

#include "cli/command_errors.h"
#include "scene/atomic_file.h"

#include "platform/heap_settings.h"
#include "platform/plain_file.h"
#include "platform/process_limits.h"

namespace kivo::cli {

void RequireThumbnailInputs(const std::vector<std::string>& files) {
  std::uintmax_t total = 0;
  for (const std::string& file : files) {
    std::error_code failure;
    const std::filesystem::file_status status = std::filesystem::status(file, failure);
    if (failure) continue;  // the loader reports what cannot be opened
    if (!std::filesystem::is_regular_file(status))
      throw CommandError(file + " is not a regular file (no thumbnail)");
    total += std::filesystem::file_size(file, failure);
    if (total > MaxThumbnailInputBytes) {
      throw CommandError(file + " is larger than a thumbnail is drawn of (" +
                         std::to_string(MaxThumbnailInputBytes >> 20) + " MiB; no thumbnail)");
    }
  }
}

void PrepareThumbnailDriver() {
  SetEnvironmentVariable("LP_NUM_THREADS", "0");
  // Mesa opens ~/.cache/mesa_shader_cache (or the user's own cache folder) for writing on every
  // context it makes; the older versions' name for the switch is the second.
  SetEnvironmentVariable("MESA_SHADER_CACHE_DISABLE", "true");
  SetEnvironmentVariable("MESA_GLSL_CACHE_DISABLE", "true");
  UseOneHeapArena();
  // The heap's free stretch taken at start would otherwise lie inside the bound armed next.
  GiveBackFreeHeapTop();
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
    throw FileWriteError("cannot write " + path + ": " + std::strerror(error));
}

}  // namespace kivo::cli
