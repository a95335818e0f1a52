// Turning every object of the loaded large scene, as the Up arrow does in the viewer.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/shared_data.h"
#include "scene/turns.h"

namespace kivo::bench {
namespace {

void BM_RotateScene(benchmark::State& state) {
  auto scene = std::make_unique<Scene>(SharedLoadedScene());
  std::int64_t vertices = 0;
  for (int n = 1; n <= scene->LoadedCount; ++n) vertices += scene->Object(n).TotalVertexCount();
  for (auto _ : state) {
    for (int n = 1; n <= scene->LoadedCount; ++n) RotateObjectX(*scene, n, 0.05);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * vertices);
}
BENCHMARK(BM_RotateScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace kivo::bench
