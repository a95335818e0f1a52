#pragma once
// The data every benchmark of one run shares, made once on first use: the large scene's files in
// a temporary folder (removed at exit) and that scene loaded.

#include <cstdint>
#include <filesystem>
#include <string>

#include "bench/bench_data.h"

namespace kivo::bench {

// The run's private temporary folder, removed at exit; benchmarks write their output here.
const std::filesystem::path& SharedFolder();

const LargeScene& SharedLargeScene();

// The large scene loaded through AddObjectFromFile, as the viewer's open and merges would.
const Scene& SharedLoadedScene();

// Loads the large scene's T3G files into `scene`, after ClearScene; throws on any load message.
void LoadLargeScene(Scene& scene, const LargeScene& files);

// The bytes of a file; throws when it cannot be read.
std::string ReadWholeFile(const std::filesystem::path& file);

// Size of a file written by a benchmark; throws when it is missing.
std::int64_t FileBytes(const std::filesystem::path& file);

}  // namespace kivo::bench
