// Exporting the large scene as a VRML world: the save into a temporary file, then the conversion
// of every scan line and the world flushed and renamed. The conversion alone is measured too.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/shared_data.h"
#include "export/vrml_document.h"
#include "export/vrml_export.h"
#include "scene/save_scene.h"

namespace kivo::bench {
namespace {

void BM_ExportVrml(benchmark::State& state) {
  const Scene& scene = SharedLoadedScene();
  ScratchFolder folder;
  std::string target = (folder.Path() / "world.wrl").string();
  for (auto _ : state) ExportSceneToVrml(scene, target);
  auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(target));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.counters["world_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ExportVrml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConvertT3GToVrml(benchmark::State& state) {
  const Scene& scene = SharedLoadedScene();
  ScratchFolder folder;
  std::string saved = (folder.Path() / "saved.t3g").string();
  std::string target = (folder.Path() / "world.wrl").string();
  SaveScene(scene, saved, SaveTimestamp{"22.12.2026", "12:00:00"});
  for (auto _ : state) ConvertT3GToVrml(saved, target);
  auto bytes = static_cast<std::int64_t>(std::filesystem::file_size(saved));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.counters["t3g_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ConvertT3GToVrml)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
