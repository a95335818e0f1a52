// Loading the large scene's 100 files side by side on N threads, as `t3g` and a drop of several
// files do, against the same load on one thread.

#include <benchmark/benchmark.h>

#include <memory>

#include "bench/shared_data.h"
#include "platform/heap_settings.h"
#include "scene/load_files.h"

namespace kivo::bench {
namespace {

// The benchmark process sets up its heap as kivo and t3g do from their start.
const bool heapAsThePrograms = (KeepFreedMemoryForReuse(), BackHeapWithLargePages(), true);

class CountingReporter : public LoadReporter {
 public:
  void ShowLoadMessage(const LoadMessage&) override { ++Messages; }
  void SourceNotOpened(const std::string&, const std::string&) override { ++Messages; }
  int Messages = 0;
};

void BM_LoadT3G_Parallel(benchmark::State& state) {
  (void)heapAsThePrograms;
  const LargeScene& files = SharedLargeScene();
  const auto threads = static_cast<unsigned>(state.range(0));
  auto scene = std::make_unique<Scene>();
  CountingReporter reporter;
  for (auto _ : state) {
    ClearScene(*scene);
    AddObjectsFromFiles(*scene, files.T3gPaths, reporter, threads);
    benchmark::DoNotOptimize(scene->LoadedCount);
  }
  if (reporter.Messages != 0 || scene->LoadedCount != 100) state.SkipWithError("load failed");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * files.T3gBytes);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * files.Vertices);
}
BENCHMARK(BM_LoadT3G_Parallel)
    ->ArgName("threads")
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace kivo::bench
