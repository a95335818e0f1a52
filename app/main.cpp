#include "app/program.h"
#include "platform/heap_settings.h"
#include "scene/file_size_signal.h"

int main(int argc, char** argv) {
  kivo::IgnoreFileSizeSignal();
  kivo::KeepFreedMemoryForReuse();
  return kivo::RunKivo(argc, argv);
}
