// The viewer kivo: the heap and signals set up, then the program run.
#include "app/program.h"
#include "platform/file_size_signal.h"
#include "platform/heap_settings.h"

int main(int argc, char** argv) {
  kivo::IgnoreFileSizeSignal();
  kivo::KeepFreedMemoryForReuse();
  kivo::BackHeapWithLargePages();
  return kivo::RunKivo(argc, argv);
}
