#pragma once
// The data every benchmark of one run shares, made once on first use: the large scene's files in
// a temporary folder (removed at exit) and that scene loaded.

#include "bench/bench_data.h"

namespace kivo::bench {

const LargeScene& SharedLargeScene();

// The large scene loaded through AddObjectFromFile, as the viewer's open and merges would.
const Scene& SharedLoadedScene();

// Loads the large scene's T3G files into `scene`, after ClearScene; throws on any load message.
void LoadLargeScene(Scene& scene, const LargeScene& files);

}  // namespace kivo::bench
