#pragma once
// Adding several files to the scene at once, as the command-line tool and a drop of several files
// do: the files are read side by side on worker threads and merged in the order given, so the
// scene, the messages and their order are those of adding the files one after another.

#include <memory>
#include <string>
#include <vector>

#include "scene/load_object.h"
#include "scene/parallel_for.h"

namespace kivo {

// What AddObjectFromFile for each file in turn gives: the same objects, paths, current object and
// LoadedCount, and the same messages through reporter in the same order (the files past the
// 100-object limit each get ObjectNumberMessage). Up to `threads` files are read at once; 0 means
// one per hardware thread. Threads are started through `start` (empty: std::thread); where
// none can be, the files are read on the calling thread. Returns the number of the last object
// loaded, 0 when none was.
int AddObjectsFromFiles(Scene& scene, const std::vector<std::string>& files, LoadReporter& reporter,
                        unsigned threads = 0, const ThreadStart& start = {});

// One file read on a thread of its own from its construction on, and added to a scene later as
// AddObjectFromFile would add it then: the same object, path and messages (kivo reads its
// start-up file while Qt makes the window). Where no thread can be started, the file is read in
// the constructor.
class BackgroundLoad {
 public:
  explicit BackgroundLoad(std::string fileName, const ThreadStart& start = {});
  ~BackgroundLoad();  // waits for the read
  BackgroundLoad(const BackgroundLoad&) = delete;
  BackgroundLoad& operator=(const BackgroundLoad&) = delete;

  const std::string& FileName() const { return fileName_; }
  // Waits for the read and adds its object to the scene (or, with 100 objects there, reports
  // ObjectNumberMessage); the messages of the read go to reporter now. Returns what
  // AddObjectFromFile returns. Once only: after that it loads the file again.
  int AddTo(Scene& scene, LoadReporter& reporter);

  struct Read;

 private:
  std::string fileName_;
  std::unique_ptr<Read> read_;
};

// The threads a load of fileCount files uses when `threads` are asked for (0: the hardware's).
unsigned LoadThreadCount(std::size_t fileCount, unsigned threads);

}  // namespace kivo
