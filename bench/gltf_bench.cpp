// Exporting the large scene as glTF (binary .glb), against writing the same bytes: the export's
// own work is what lies between the two. With and without the flush to disk that every output
// of Kivo makes before its rename.

#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>

#include "bench/shared_data.h"
#include "export/gltf_document.h"
#include "export/gltf_export.h"
#include "scene/atomic_file.h"

namespace kivo::bench {
namespace {

GltfExportSettings Settings() {
  GltfExportSettings settings;
  settings.View = {0.465, 795.0 / 567.0, 3.0, 20000.0};
  return settings;
}

// The document the export writes for the large scene, made once.
const std::string& GltfBytes() {
  static const std::string bytes = [] {
    std::ostringstream out;
    WriteGltfDocument(SharedLoadedScene(), Settings(), GltfContainer::Binary, out);
    return std::move(out).str();
  }();
  return bytes;
}

void Report(benchmark::State& state) {
  const auto bytes = static_cast<std::int64_t>(GltfBytes().size());
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.counters["glb_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_ExportGltf(benchmark::State& state) {
  const Scene& scene = SharedLoadedScene();
  const std::string target = (SharedFolder() / "scene.glb").string();
  for (auto _ : state) ExportSceneToGltf(scene, Settings(), target);
  Report(state);
}
BENCHMARK(BM_ExportGltf)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteGltfBytes(benchmark::State& state) {
  const std::string& bytes = GltfBytes();
  const std::string target = (SharedFolder() / "bytes.glb").string();
  for (auto _ : state) {
    AtomicFileWriter file(target);
    file.Write(bytes);
    file.Commit();
  }
  Report(state);
}
BENCHMARK(BM_WriteGltfBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

// The document made and written into a plain stream: no flush to disk, no rename.
void BM_ExportGltf_NoSync(benchmark::State& state) {
  const Scene& scene = SharedLoadedScene();
  const std::string target = (SharedFolder() / "scene-nosync.glb").string();
  const GltfExportSettings settings = Settings();
  for (auto _ : state) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    WriteGltfDocument(scene, settings, GltfContainer::Binary, out);
  }
  Report(state);
}
BENCHMARK(BM_ExportGltf_NoSync)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteGltfBytes_NoSync(benchmark::State& state) {
  const std::string& bytes = GltfBytes();
  const std::string target = (SharedFolder() / "bytes-nosync.glb").string();
  for (auto _ : state) {
    std::ofstream out(target, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  Report(state);
}
BENCHMARK(BM_WriteGltfBytes_NoSync)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
