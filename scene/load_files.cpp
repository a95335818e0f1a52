// Several files read side by side and merged in order, and one file read ahead of its use.

#include "scene/load_files.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <optional>
#include <variant>

#include "scene/parallel_for.h"

namespace kivo {
namespace {

// A load's messages kept in order, to be told on the merging thread.
class KeptMessages : public LoadReporter {
 public:
  struct NotOpened {
    std::string FileName;
    std::string Reason;
  };

  void ShowLoadMessage(const LoadMessage& message) override { kept_.emplace_back(message); }
  void SourceNotOpened(const std::string& fileName, const std::string& reason) override {
    kept_.emplace_back(NotOpened{fileName, reason});
  }

  void RanShortOfResources() override { ranShort_ = true; }

  // Whether the read ran short of what the process may have (memory, descriptors) rather than
  // meeting a fault of the file: read again on its own, with the workers gone, it may succeed.
  bool RanShort() const { return ranShort_; }

  void TellTo(LoadReporter& reporter) const {
    for (const auto& kept : kept_) {
      if (const auto* message = std::get_if<LoadMessage>(&kept)) {
        reporter.ShowLoadMessage(*message);
      } else {
        const auto& notOpened = std::get<NotOpened>(kept);
        reporter.SourceNotOpened(notOpened.FileName, notOpened.Reason);
      }
    }
  }

 private:
  std::vector<std::variant<LoadMessage, NotOpened>> kept_;
  bool ranShort_ = false;
};

// One file read on a worker: its object, loaded as object 1 of a scene of its own, kept to be
// moved into the real scene when its turn comes.
struct StagedFile {
  ObjectSlot Object;
  KeptMessages Messages;
  std::exception_ptr Failure;
};

// Reads the file into a staging scene and keeps its object; a failure is kept for the merging
// thread. The staging scene (50 KB, mostly empty slots) goes at once: the files of a load are
// all read before any is merged.
void Stage(const std::string& fileName, StagedFile& file) {
  try {
    const auto staging = std::make_unique<Scene>();
    LoadObject(*staging, 1, fileName, file.Messages);
    file.Object = std::move(staging->Object(1));
  } catch (...) {
    file.Failure = std::current_exception();
  }
}

// Whether the file must be read again on the merging thread: its worker failed, or ran short.
bool ReadAgain(const StagedFile& file) { return file.Failure || file.Messages.RanShort(); }

// Moves a staged file into the scene as AddObjectFromFile would have loaded it there, and tells
// its messages. The scene has room for it, and the file did not fail.
int MoveIn(Scene& scene, const std::string& fileName, StagedFile& file, LoadReporter& reporter) {
  const int n = scene.LoadedCount + 1;
  scene.CurrentObject = n;
  scene.Object(n) = std::move(file.Object);
  scene.Object(n).SourcePath = fileName;
  scene.LoadedCount += 1;
  scene.Object(n).Translation.Z = LoadedObjectDepth;
  file.Messages.TellTo(reporter);
  return n;
}

}  // namespace

struct BackgroundLoad::Read {
  StagedFile File;
  std::optional<BackgroundWork> Reader;
};

BackgroundLoad::BackgroundLoad(std::string fileName, const ThreadStart& start)
    : fileName_(std::move(fileName)), read_(std::make_unique<Read>()) {
  Read* read = read_.get();  // AddTo takes read_ away while the reader may still run
  read->Reader.emplace([this, read] { Stage(fileName_, read->File); }, start);
}

BackgroundLoad::~BackgroundLoad() = default;  // the reader waits for its work

int BackgroundLoad::AddTo(Scene& scene, LoadReporter& reporter) {
  std::unique_ptr<Read> read = std::move(read_);
  if (read) read->Reader->Wait();  // Stage keeps its failure in the file
  // A read that failed or ran short (beside the window being made), one already taken, or a
  // scene without room: as AddObjectFromFile does it now, with what the read held given back.
  if (!read || ReadAgain(read->File) || scene.LoadedCount >= MaxObjects) {
    read.reset();
    return AddObjectFromFile(scene, fileName_, reporter);
  }
  return MoveIn(scene, fileName_, read->File, reporter);
}

unsigned LoadThreadCount(std::size_t fileCount, unsigned threads) {
  return ParallelThreadCount(fileCount, threads);
}

int AddObjectsFromFiles(Scene& scene, const std::vector<std::string>& files, LoadReporter& reporter,
                        unsigned threads, const ThreadStart& start) {
  const std::size_t room = scene.LoadedCount >= MaxObjects
                               ? 0
                               : static_cast<std::size_t>(MaxObjects - scene.LoadedCount);
  const std::size_t fitting = std::min(files.size(), room);
  threads = LoadThreadCount(fitting, threads);
  int last = 0;
  std::size_t merged = 0;
  if (threads > 1) {
    // Every file that fits read side by side (Stage keeps each one's failure), then merged in
    // order: moving an object in costs next to nothing beside reading it.
    std::vector<StagedFile> staged(fitting);
    ParallelOptions options;
    options.Threads = threads;
    options.Start = start;
    ParallelFor(
        fitting, [&](std::size_t i) { Stage(files[i], staged[i]); }, options);
    for (; merged < fitting; ++merged) {
      // A read that failed or ran short of memory or descriptors on its worker is done again
      // here, and so are the files after it: then the rest is loaded as one after another loads
      // it, with the memory the workers' reads of those files held given back first (their
      // descriptors went with their scanners), under any limit of the process.
      if (ReadAgain(staged[merged])) break;
      last = MoveIn(scene, files[merged], staged[merged], reporter);
    }
    staged.clear();
  }
  for (; merged < files.size(); ++merged) {
    if (const int n = AddObjectFromFile(scene, files[merged], reporter)) last = n;
  }
  return last;
}

}  // namespace kivo
