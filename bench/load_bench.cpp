// Loading the large scene: Kivo's T3G loader against two OBJ loaders on the same geometry.

#include <benchmark/benchmark.h>

#include <memory>
#include <stdexcept>

#include <assimp/scene.h>
#include <tiny_obj_loader.h>
#include <assimp/Importer.hpp>

#include "bench/shared_data.h"

namespace kivo::bench {
namespace {

void ReportFiles(benchmark::State& state, std::int64_t bytes, std::int64_t vertices) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * vertices);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void BM_LoadT3G(benchmark::State& state) {
  const LargeScene& files = SharedLargeScene();
  auto scene = std::make_unique<Scene>();
  for (auto _ : state) {
    LoadLargeScene(*scene, files);
    benchmark::DoNotOptimize(scene->LoadedCount);
  }
  if (scene->Object(1).TotalVertexCount() == 0) state.SkipWithError("nothing loaded");
  ReportFiles(state, files.T3gBytes, files.Vertices);
}
BENCHMARK(BM_LoadT3G)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadObj_tinyobjloader(benchmark::State& state) {
  const LargeScene& files = SharedLargeScene();
  tinyobj::ObjReaderConfig config;
  config.triangulate = false;  // keep the quads, as Kivo does
  config.vertex_color = false;
  std::int64_t vertices = 0;
  for (auto _ : state) {
    vertices = 0;
    for (const std::string& path : files.ObjPaths) {
      tinyobj::ObjReader reader;
      if (!reader.ParseFromFile(path, config)) {
        state.SkipWithError(reader.Error().c_str());
        return;
      }
      vertices += static_cast<std::int64_t>(reader.GetAttrib().vertices.size() / 3);
      benchmark::DoNotOptimize(reader.GetShapes().data());
    }
  }
  if (vertices != files.Vertices) state.SkipWithError("tinyobjloader read other geometry");
  ReportFiles(state, files.ObjBytes, files.Vertices);
}
BENCHMARK(BM_LoadObj_tinyobjloader)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_LoadObj_assimp(benchmark::State& state) {
  const LargeScene& files = SharedLargeScene();
  std::int64_t vertices = 0;
  for (auto _ : state) {
    vertices = 0;
    for (const std::string& path : files.ObjPaths) {
      Assimp::Importer importer;
      const aiScene* scene = importer.ReadFile(path, 0);  // no post-processing
      if (!scene) {
        state.SkipWithError(importer.GetErrorString());
        return;
      }
      for (unsigned m = 0; m < scene->mNumMeshes; ++m) vertices += scene->mMeshes[m]->mNumVertices;
    }
  }
  if (vertices != files.Vertices) state.SkipWithError("assimp read other geometry");
  ReportFiles(state, files.ObjBytes, files.Vertices);
}
BENCHMARK(BM_LoadObj_assimp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
