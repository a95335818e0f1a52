// Saving the large scene: every source re-read and the whole scene written, flushed and renamed.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/shared_data.h"
#include "scene/save_scene.h"

namespace kivo::bench {
namespace {

void BM_SaveScene(benchmark::State& state) {
  const Scene& scene = SharedLoadedScene();
  ScratchFolder folder;
  std::string target = (folder.Path() / "saved.t3g").string();
  const SaveTimestamp when{"22.12.2026", "12:00:00"};
  for (auto _ : state) SaveScene(scene, target, when);
  auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(target));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_SaveScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
