// Exporting the large scene as a VRML world: the save into a working file, then the conversion
// of every scan line and the world flushed and renamed; the same without the waits for the disk,
// the world's bytes written from memory (the floor), and the conversion alone.

#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/shared_data.h"
#include "export/vrml_document.h"
#include "export/vrml_export.h"
#include "scene/atomic_file.h"
#include "scene/save_scene.h"

namespace kivo::bench {
namespace {

void ReportWorld(benchmark::State& state, std::int64_t bytes) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          SharedLargeScene().Vertices);
  state.counters["world_MB"] = static_cast<double>(bytes) / 1e6;
}

void ExportLoadedScene(benchmark::State& state, Durability durability) {
  const Scene& scene = SharedLoadedScene();
  const std::string target = (SharedFolder() / "world.wrl").string();
  for (auto _ : state) ExportSceneToVrml(scene, target, durability);
  ReportWorld(state, FileBytes(target));
}

void BM_ExportVrml(benchmark::State& state) { ExportLoadedScene(state, Durability::Synced); }
BENCHMARK(BM_ExportVrml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ExportVrml_NoSync(benchmark::State& state) {
  ExportLoadedScene(state, Durability::Unsynced);
}
BENCHMARK(BM_ExportVrml_NoSync)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of an export: the world's bytes, already in memory, written in one piece through the
// same file writer.
void WriteWorldBytes(benchmark::State& state, Durability durability) {
  static const std::string bytes = [] {
    const std::string world = (SharedFolder() / "floor-source.wrl").string();
    ExportSceneToVrml(SharedLoadedScene(), world);
    return ReadWholeFile(world);
  }();
  const std::string target = (SharedFolder() / "written.wrl").string();
  for (auto _ : state) {
    AtomicFileWriter file(target, durability);
    file.Write(bytes);
    file.Commit();
  }
  ReportWorld(state, static_cast<std::int64_t>(bytes.size()));
}

void BM_WriteBytes_Vrml(benchmark::State& state) { WriteWorldBytes(state, Durability::Synced); }
BENCHMARK(BM_WriteBytes_Vrml)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteBytes_Vrml_NoSync(benchmark::State& state) {
  WriteWorldBytes(state, Durability::Unsynced);
}
BENCHMARK(BM_WriteBytes_Vrml_NoSync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_ConvertT3GToVrml(benchmark::State& state) {
  const std::string saved = (SharedFolder() / "convert-source.t3g").string();
  const std::string target = (SharedFolder() / "converted.wrl").string();
  SaveScene(SharedLoadedScene(), saved, SaveTimestamp{"22.12.2026", "12:00:00"});
  for (auto _ : state) ConvertT3GToVrml(saved, target);
  auto bytes = FileBytes(saved);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.counters["t3g_MB"] = static_cast<double>(bytes) / 1e6;
}
BENCHMARK(BM_ConvertT3GToVrml)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
