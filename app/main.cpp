// The kivo program's entry: writes past the file size limit fail instead of ending the program,
// freed memory is kept for the next load, then the viewer runs.
#include "app/program.h"
#include "platform/file_size_signal.h"
#include "platform/heap_settings.h"

int main(int argc, char** argv) {
  kivo::IgnoreFileSizeSignal();
  kivo::KeepFreedMemoryForReuse();
  kivo::UseOneHeapArenaWhereAddressSpaceIsBounded();  // loads side by side under a memory bound
  kivo::BackHeapWithLargePages();
  return kivo::RunKivo(argc, argv);
}
