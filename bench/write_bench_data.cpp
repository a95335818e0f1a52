// kivo_bench_data FOLDER: writes the benchmarks' large scene (file_NNN.t3g and file_NNN.obj)
// into FOLDER, which must exist, and prints its size.

#include <exception>
#include <filesystem>
#include <iostream>

#include "bench/bench_data.h"

int main(int argc, char** argv) {
  if (argc != 2 || !std::filesystem::is_directory(argv[1])) {
    std::cerr << "usage: kivo_bench_data FOLDER (an existing folder)\n";
    return 2;
  }
  try {
    kivo::bench::LargeScene scene = kivo::bench::WriteLargeScene(argv[1]);
    std::cout << scene.T3gPaths.size() << " T3G files, " << scene.T3gBytes << " bytes; "
              << scene.ObjPaths.size() << " OBJ files, " << scene.ObjBytes << " bytes; "
              << scene.Vertices << " vertices\n";
  } catch (const std::exception& e) {
    std::cerr << "kivo_bench_data: " << e.what() << '\n';
    return 1;
  }
  return 0;
}
