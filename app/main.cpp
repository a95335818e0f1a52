#include "app/program.h"
#include "scene/file_size_signal.h"

int main(int argc, char** argv) {
  kivo::IgnoreFileSizeSignal();
  return kivo::RunKivo(argc, argv);
}
