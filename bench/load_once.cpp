// Loads the T3G files given as arguments once, as the first load of a fresh process, and prints
// how long that took in nanoseconds: the first load in a process, for BM_LoadT3G_FirstInProcess.

#include <chrono>
#include <cstdio>
#include <exception>
#include <memory>

#include "bench/shared_data.h"
#include "platform/heap_settings.h"

int main(int argc, char** argv) {
  // The heap as kivo and t3g set it up at their start.
  kivo::KeepFreedMemoryForReuse();
  kivo::BackHeapWithLargePages();
  kivo::bench::LargeScene files;
  for (int i = 1; i < argc; ++i) files.T3gPaths.emplace_back(argv[i]);
  try {
    auto start = std::chrono::steady_clock::now();
    auto scene = std::make_unique<kivo::Scene>();
    kivo::bench::LoadLargeScene(*scene, files);
    auto end = std::chrono::steady_clock::now();
    std::printf("%lld\n",
                static_cast<long long>(
                    std::chrono::duration_cast<std::chrono::nanoseconds>(end - start).count()));
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 1;
  }
  return 0;
}
