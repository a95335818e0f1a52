#pragma once
// The bounds of `t3g render --thumbnail-size`. File managers thumbnail every file that lands in
// a folder without asking, so a thumbnail must not cost much whatever the file holds: its input
// is refused above a size before anything is read, and the process ends, leaving no picture,
// when it has used its time or its memory.

#include <cstdint>
#include <string>
#include <vector>

namespace kivo::cli {

// The largest model a thumbnail is drawn of; its reading and drawing take well under a second.
inline constexpr std::uintmax_t MaxThumbnailInputBytes = 8u << 20;
// The processor time and the address space the whole thumbnail may take.
inline constexpr int ThumbnailCpuSeconds = 2;
inline constexpr int ThumbnailWallSeconds = 10;  // for a file that is slow to read
inline constexpr std::uintmax_t ThumbnailAddressSpace = 256u << 20;

// Refuses, with a CommandError naming the first file that is not, unless every file is a
// regular file and all of them together are at most MaxThumbnailInputBytes.
void RequireThumbnailInputs(const std::vector<std::string>& files);

// Before the OpenGL context is made: the software renderer draws on this thread only (its
// worker threads, each with its own stack and memory arena, would take more address space than
// the whole bound), and the driver keeps no shader cache on disk: file managers run
// thumbnailers with a read-only home, and a thumbnail writes nothing but its picture.
void PrepareThumbnailDriver();

// Once the context is made: from here on the address space may grow by ThumbnailAddressSpace,
// and the process ends with status 2, writing nothing, when it has used its processor time or
// its wall time.
void ArmThumbnailBounds();

// Stops the clocks before the picture is written, so the writing is never cut short.
void DisarmThumbnailTimers();

// Writes the bytes into the file at path itself: an existing file (which a thumbnail service
// may hold open to read the picture back) is truncated and rewritten, the same inode; a
// missing one is made. On failure the file is left empty, or removed when it was made here,
// and FileWriteError says why.
void WriteFileInPlace(const std::string& path, const std::string& bytes);

}  // namespace kivo::cli
