// Loading the large scene: Kivo's T3G loader, warm (again and again in one process) and cold (in
// a fresh process, as `t3g info` and the viewer meet it), against two OBJ loaders on the same
// geometry.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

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

// The 100 files' bytes joined into one file: the same records and vertices as one object of
// 529,566 primitives, so its time per vertex compares with BM_LoadT3G's.
const std::string& JoinedLargeFile() {
  static const std::string path = [] {
    std::string joined = (SharedFolder() / "joined.t3g").string();
    std::ofstream out(joined, std::ios::binary);
    for (const std::string& file : SharedLargeScene().T3gPaths) out << ReadWholeFile(file);
    if (!out.flush()) throw std::runtime_error("cannot write " + joined);
    return joined;
  }();
  return path;
}

void BM_LoadT3G_OneFile(benchmark::State& state) {
  const LargeScene& files = SharedLargeScene();
  LargeScene joined;
  joined.T3gPaths = {JoinedLargeFile()};
  auto scene = std::make_unique<Scene>();
  for (auto _ : state) {
    LoadLargeScene(*scene, joined);
    benchmark::DoNotOptimize(scene->LoadedCount);
  }
  if (scene->Object(1).TotalVertexCount() != files.Vertices) state.SkipWithError("not all loaded");
  ReportFiles(state, files.T3gBytes, files.Vertices);
}
BENCHMARK(BM_LoadT3G_OneFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// Runs `program` with `args` and waits for it; its standard output goes to `output` (a file
// descriptor, or /dev/null when -1). Returns the exit status, or -1 when it did not exit.
int RunProgram(const std::string& program, const std::vector<std::string>& args, int output = -1) {
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(program.c_str()));
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  pid_t child = 0;
  int error = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), ::environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) return -1;
  int status = 0;
  while (waitpid(child, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// `t3g info` on the 100 files, a fresh process each time: start, load, describe, exit.
void BM_LoadT3G_Cold(benchmark::State& state) {
  const LargeScene& files = SharedLargeScene();
  std::vector<std::string> args = {"info"};
  args.insert(args.end(), files.T3gPaths.begin(), files.T3gPaths.end());
  for (auto _ : state) {
    if (RunProgram(KIVO_BENCH_T3G, args) != 0) {
      state.SkipWithError("t3g info failed");
      return;
    }
  }
  ReportFiles(state, files.T3gBytes, files.Vertices);
}
BENCHMARK(BM_LoadT3G_Cold)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same start and end of a process with one file of a single line: what of
// BM_LoadT3G_Cold is no loading.
void BM_T3gInfo_TinyFile(benchmark::State& state) {
  static const std::string tiny = [] {
    std::string path = (SharedFolder() / "tiny.t3g").string();
    std::ofstream(path, std::ios::binary) << ". nothing\r\n";
    return path;
  }();
  for (auto _ : state) {
    if (RunProgram(KIVO_BENCH_T3G, {"info", tiny}) != 0) {
      state.SkipWithError("t3g info failed");
      return;
    }
  }
}
BENCHMARK(BM_T3gInfo_TinyFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The load alone as the first one of a fresh process (kivo_bench_load_once times it itself).
void BM_LoadT3G_FirstInProcess(benchmark::State& state) {
  const LargeScene& files = SharedLargeScene();
  for (auto _ : state) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    int status = RunProgram(KIVO_BENCH_LOAD_ONCE, files.T3gPaths, pipeEnds[1]);
    close(pipeEnds[1]);
    char text[32] = {};
    ssize_t length = read(pipeEnds[0], text, sizeof text - 1);
    close(pipeEnds[0]);
    if (status != 0 || length <= 0) {
      state.SkipWithError("kivo_bench_load_once failed");
      return;
    }
    state.SetIterationTime(static_cast<double>(std::strtoll(text, nullptr, 10)) * 1e-9);
  }
  ReportFiles(state, files.T3gBytes, files.Vertices);
}
BENCHMARK(BM_LoadT3G_FirstInProcess)->Unit(benchmark::kMillisecond)->UseManualTime();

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
