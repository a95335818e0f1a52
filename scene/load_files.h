#pragma once
// Adding several files to the scene at once, as the command-line tool and a drop of several files
// do: the files are read side by side on worker threads and merged in the order given, so the
// scene, the messages and their order are those of adding the files one after another.

#include <string>
#include <vector>

#include "scene/load_object.h"

namespace kivo {

// What AddObjectFromFile for each file in turn gives: the same objects, paths, current object and
// LoadedCount, and the same messages through reporter in the same order (the files past the
// 100-object limit each get ObjectNumberMessage). Up to `threads` files are read at once; 0 means
// one per hardware thread. Returns the number of the last object loaded, 0 when none was.
int AddObjectsFromFiles(Scene& scene, const std::vector<std::string>& files, LoadReporter& reporter,
                        unsigned threads = 0);

// The threads a load of fileCount files uses when `threads` are asked for (0: the hardware's).
unsigned LoadThreadCount(std::size_t fileCount, unsigned threads);

}  // namespace kivo
