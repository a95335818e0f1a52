#pragma once
// Deterministic data for the benchmarks: the large scene as T3G files with the same geometry as
// Wavefront OBJ files, and the frame scene built in memory.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "scene/scene_table.h"

namespace kivo::bench {

inline constexpr int LargeSceneFiles = 100;
inline constexpr std::size_t LargeFileBytes = 500'000;  // each T3G file stops growing past this
inline constexpr int MotionGroupsPerFile = 4;
inline constexpr int FrameObjects = 100;
inline constexpr int FramePolygonsPerObject = 1000;

// One file of the large scene in both formats: its quads and motion groups.
struct LargeFile {
  std::string T3g;  // CR LF lines, as the saver writes them
  std::string Obj;  // LF lines: every quad's four "v" lines, then its "f" line
  std::int64_t Vertices = 0;
};

// File `index` (0-based) of the large scene; the same index always gives the same bytes.
LargeFile MakeLargeFile(int index);

// The large scene written into a folder: file_NNN.t3g and file_NNN.obj.
struct LargeScene {
  std::vector<std::string> T3gPaths;
  std::vector<std::string> ObjPaths;
  std::int64_t T3gBytes = 0;
  std::int64_t ObjBytes = 0;
  std::int64_t Vertices = 0;
};
LargeScene WriteLargeScene(const std::filesystem::path& folder);

// How the frame scene's quads are coloured: neighbouring quads in different colours (every
// colour in use in every object), or each object in one colour of its own.
enum class FrameColours { Mixed, OnePerObject };

// 100 objects of 1,000 quads (400,000 vertices) at Translation (0, 0, -800), in view of the
// default projection.
void MakeFrameScene(Scene& scene, FrameColours colours = FrameColours::Mixed);

// A private folder under the system's temporary directory, removed with its content.
class ScratchFolder {
 public:
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace kivo::bench
