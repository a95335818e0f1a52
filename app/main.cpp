/*
 * Makes two process-wide settings before RunKivo reads files or starts Qt.
 */
#include "app/program.h"
#include "scene/file_size_signal.h"
#include "scene/heap_settings.h"

int main(int argc, char** argv) {
  kivo::IgnoreFileSizeSignal();
  kivo::KeepFreedMemoryForReuse();
  return kivo::RunKivo(argc, argv);
}
