// kivo_load_timing: loads the given T3G files several times in one fresh process, as `t3g info`
// loads them, and prints how long each load took, so the first load of a process (cold) and the
// ones after it (warm) are measured side by side:
//   kivo_load_timing [--threads N] [--loads K] [--default-heap] FILE...
// One line per load: "load 1: 123.4 ms". --threads 1 (the default) reads the files one after
// another; the heap is set up as in kivo and t3g, or left as the C library sets it up with
// --default-heap.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/heap_settings.h"
#include "scene/load_files.h"

namespace {

class CountingReporter : public kivo::LoadReporter {
 public:
  void ShowLoadMessage(const kivo::LoadMessage&) override { ++Messages; }
  void SourceNotOpened(const std::string&, const std::string&) override { ++Messages; }
  int Messages = 0;
};

}  // namespace

int main(int argc, char** argv) {
  unsigned threads = 1;
  bool defaultHeap = false;
  int loads = 1;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--threads" && i + 1 < argc) {
      threads = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (arg == "--loads" && i + 1 < argc) {
      loads = std::atoi(argv[++i]);
    } else if (arg == "--default-heap") {
      defaultHeap = true;
    } else {
      files.push_back(arg);
    }
  }
  if (!defaultHeap) {
    kivo::KeepFreedMemoryForReuse();
    kivo::BackHeapWithLargePages();
  }
  auto scene = std::make_unique<kivo::Scene>();
  CountingReporter reporter;
  for (int k = 1; k <= loads; ++k) {
    const auto start = std::chrono::steady_clock::now();
    kivo::ClearScene(*scene);
    kivo::AddObjectsFromFiles(*scene, files, reporter, threads);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    std::printf("load %d: %.1f ms\n", k, took.count());
  }
  return reporter.Messages == 0 ? 0 : 1;
}
