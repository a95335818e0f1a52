// Writing the loaded large scene: Kivo's T3G saver, with and without the waits for the disk,
// against writing its bytes from memory (the floor) and assimp's OBJ export of the same geometry.

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <assimp/material.h>
#include <assimp/scene.h>
#include <assimp/Exporter.hpp>

#include "bench/shared_data.h"
#include "scene/atomic_file.h"
#include "scene/decimal_text.h"
#include "scene/save_scene.h"

namespace kivo::bench {
namespace {

void ReportWritten(benchmark::State& state, std::int64_t bytes, std::int64_t vertices) {
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * bytes);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * vertices);
  state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
}

void SaveLoadedScene(benchmark::State& state, Durability durability) {
  const Scene& scene = SharedLoadedScene();
  const std::string target = (SharedFolder() / "saved.t3g").string();
  const SaveTimestamp when{"22.12.2026", "12:00:00"};
  for (auto _ : state) SaveScene(scene, target, when, durability);
  ReportWritten(state, FileBytes(target), SharedLargeScene().Vertices);
}

// SaveScene of the loaded large scene: every source re-read, the file written, flushed to disk
// and renamed, the folder flushed.
void BM_SaveScene(benchmark::State& state) { SaveLoadedScene(state, Durability::Synced); }
BENCHMARK(BM_SaveScene)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same without the waits for the disk: what the formatting and the reading cost.
void BM_SaveScene_NoSync(benchmark::State& state) { SaveLoadedScene(state, Durability::Unsynced); }
BENCHMARK(BM_SaveScene_NoSync)->Unit(benchmark::kMillisecond)->UseRealTime();

// The floor of a save: the bytes SaveScene writes, already in memory, written in one piece
// through the same file writer (working file, write, flush, rename, folder flush).
void WriteSavedBytes(benchmark::State& state, Durability durability) {
  static const std::string bytes = [] {
    const std::string saved = (SharedFolder() / "floor-source.t3g").string();
    SaveScene(SharedLoadedScene(), saved, SaveTimestamp{"22.12.2026", "12:00:00"});
    return ReadWholeFile(saved);
  }();
  const std::string target = (SharedFolder() / "written.t3g").string();
  for (auto _ : state) {
    AtomicFileWriter file(target, durability);
    file.Write(bytes);
    file.Commit();
  }
  ReportWritten(state, static_cast<std::int64_t>(bytes.size()), SharedLargeScene().Vertices);
}

void BM_WriteBytes(benchmark::State& state) { WriteSavedBytes(state, Durability::Synced); }
BENCHMARK(BM_WriteBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_WriteBytes_NoSync(benchmark::State& state) { WriteSavedBytes(state, Durability::Unsynced); }
BENCHMARK(BM_WriteBytes_NoSync)->Unit(benchmark::kMillisecond)->UseRealTime();

// The coordinates of the loaded large scene formatted as the saver writes them, into a buffer
// used again and again: the formatting alone.
void BM_FormatCoordinates(benchmark::State& state) {
  const Scene& scene = SharedLoadedScene();
  std::vector<char> buffer(1 << 16);
  std::int64_t bytes = 0;
  for (auto _ : state) {
    bytes = 0;
    char* end = buffer.data();
    for (int n = 1; n <= scene.LoadedCount; ++n) {
      for (const Primitive& p : scene.Object(n).Primitives) {
        if (end > buffer.data() + buffer.size() - 4096) {
          bytes += end - buffer.data();
          benchmark::DoNotOptimize(buffer.data());
          end = buffer.data();
        }
        for (const Point3& v : p.Vertices) {
          for (float coordinate : {v.X, v.Y, v.Z}) {
            end = WriteT3gCoordinate(end, coordinate);
            *end++ = ' ';
          }
        }
      }
    }
    bytes += end - buffer.data();
  }
  ReportWritten(state, bytes, SharedLargeScene().Vertices);
}
BENCHMARK(BM_FormatCoordinates)->Unit(benchmark::kMillisecond)->UseRealTime();

// The loaded scene as assimp holds a model: one mesh of quads per object, one plain material.
std::unique_ptr<aiScene> AssimpCopy(const Scene& scene) {
  auto copy = std::make_unique<aiScene>();
  copy->mNumMaterials = 1;
  copy->mMaterials = new aiMaterial* [1] { new aiMaterial() };
  copy->mRootNode = new aiNode("scene");
  const auto objects = static_cast<unsigned>(scene.LoadedCount);
  copy->mNumMeshes = objects;
  copy->mMeshes = new aiMesh*[objects];
  copy->mRootNode->mNumMeshes = objects;
  copy->mRootNode->mMeshes = new unsigned[objects];
  for (unsigned m = 0; m < objects; ++m) {
    const ObjectSlot& object = scene.Object(static_cast<int>(m) + 1);
    auto* mesh = new aiMesh();
    copy->mMeshes[m] = mesh;
    copy->mRootNode->mMeshes[m] = m;
    mesh->mPrimitiveTypes = aiPrimitiveType_POLYGON;
    mesh->mMaterialIndex = 0;
    mesh->mNumVertices = static_cast<unsigned>(object.TotalVertexCount());
    mesh->mVertices = new aiVector3D[mesh->mNumVertices];
    mesh->mNumFaces = static_cast<unsigned>(object.PrimitiveCount());
    mesh->mFaces = new aiFace[mesh->mNumFaces];
    unsigned vertex = 0;
    for (unsigned f = 0; f < mesh->mNumFaces; ++f) {
      const Primitive& primitive = object.Primitives[f];
      aiFace& face = mesh->mFaces[f];
      face.mNumIndices = static_cast<unsigned>(primitive.VertexCount());
      face.mIndices = new unsigned[face.mNumIndices];
      for (unsigned k = 0; k < face.mNumIndices; ++k) {
        const Point3& v = primitive.Vertices[k];
        mesh->mVertices[vertex] = aiVector3D(v.X, v.Y, v.Z);
        face.mIndices[k] = vertex++;
      }
    }
  }
  return copy;
}

void BM_ExportObj_assimp(benchmark::State& state) {
  std::unique_ptr<aiScene> scene = AssimpCopy(SharedLoadedScene());
  const std::string target = (SharedFolder() / "exported.obj").string();
  Assimp::Exporter exporter;
  for (auto _ : state) {
    if (exporter.Export(scene.get(), "obj", target) != aiReturn_SUCCESS) {
      state.SkipWithError(exporter.GetErrorString());
      return;
    }
  }
  ReportWritten(state, FileBytes(target) + FileBytes(SharedFolder() / "exported.mtl"),
                SharedLargeScene().Vertices);
}
BENCHMARK(BM_ExportObj_assimp)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
