// Several files read side by side on worker threads and merged in the order given.
#include "scene/load_files.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <variant>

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
};

// One file read on a worker: its object is object 1 of a scene of its own, moved into the real
// scene when its turn comes.
struct StagedFile {
  std::unique_ptr<Scene> Staging;
  KeptMessages Messages;
  std::exception_ptr Failure;
  bool Done = false;
};

// Reads the file into its staging scene; a failure is kept for the merging thread.
void Stage(const std::string& fileName, StagedFile& file) {
  try {
    file.Staging = std::make_unique<Scene>();
    LoadObject(*file.Staging, 1, fileName, file.Messages);
  } catch (...) {
    file.Failure = std::current_exception();
  }
}

// Moves a staged file into the scene as AddObjectFromFile would have loaded it there, and tells
// its messages. The scene has room for it, and the file did not fail.
int MoveIn(Scene& scene, const std::string& fileName, StagedFile& file, LoadReporter& reporter) {
  const int n = scene.LoadedCount + 1;
  scene.CurrentObject = n;
  scene.Object(n) = std::move(file.Staging->Object(1));
  scene.Object(n).SourcePath = fileName;
  scene.LoadedCount += 1;
  scene.Object(n).Translation.Z = LoadedObjectDepth;
  file.Staging.reset();
  file.Messages.TellTo(reporter);
  return n;
}

// Workers take the next file in order and read it; the merging thread waits for each in turn.
class StagedLoads {
 public:
  StagedLoads(const std::vector<std::string>& files, std::size_t count, unsigned threads)
      : files_(files), staged_(count) {
    for (unsigned t = 0; t < threads; ++t) {
      try {
        workers_.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        break;  // the system gives no more threads: the ones there take every file
      }
    }
    if (workers_.empty()) Work();  // none at all: this thread reads them all first
  }
  ~StagedLoads() {
    stop_ = true;
    for (std::thread& worker : workers_) worker.join();
  }

  StagedFile& Wait(std::size_t i) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return staged_[i].Done; });
    return staged_[i];
  }

 private:
  void Work() {
    for (;;) {
      const std::size_t i = next_.fetch_add(1);
      if (i >= staged_.size() || stop_) return;
      StagedFile& file = staged_[i];  // this worker's alone until Done is set
      Stage(files_[i], file);
      {
        std::lock_guard lock(mutex_);
        file.Done = true;
      }
      done_.notify_all();
    }
  }

  const std::vector<std::string>& files_;
  std::vector<StagedFile> staged_;
  std::atomic<std::size_t> next_{0};
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::condition_variable done_;
  std::vector<std::thread> workers_;
};

}  // namespace

struct BackgroundLoad::Read {
  StagedFile File;
  std::thread Reader;
};

BackgroundLoad::BackgroundLoad(std::string fileName)
    : fileName_(std::move(fileName)), read_(std::make_unique<Read>()) {
  Read* read = read_.get();  // AddTo takes read_ away while the reader may still run
  try {
    read->Reader = std::thread([this, read] { Stage(fileName_, read->File); });
  } catch (const std::system_error&) {
    read_.reset();  // no thread to be had: AddTo loads the file itself
  }
}

BackgroundLoad::~BackgroundLoad() {
  if (read_ && read_->Reader.joinable()) read_->Reader.join();
}

int BackgroundLoad::AddTo(Scene& scene, LoadReporter& reporter) {
  std::unique_ptr<Read> read = std::move(read_);
  if (read) read->Reader.join();
  // A read that failed, one already taken, or a scene without room: as AddObjectFromFile does
  // it now.
  if (!read || read->File.Failure || scene.LoadedCount >= MaxObjects)
    return AddObjectFromFile(scene, fileName_, reporter);
  return MoveIn(scene, fileName_, read->File, reporter);
}

unsigned LoadThreadCount(std::size_t fileCount, unsigned threads) {
  if (threads == 0) threads = std::max(1u, std::thread::hardware_concurrency());
  return static_cast<unsigned>(std::min<std::size_t>(threads, fileCount));
}

int AddObjectsFromFiles(Scene& scene, const std::vector<std::string>& files, LoadReporter& reporter,
                        unsigned threads) {
  const std::size_t room = scene.LoadedCount >= MaxObjects
                               ? 0
                               : static_cast<std::size_t>(MaxObjects - scene.LoadedCount);
  const std::size_t fitting = std::min(files.size(), room);
  threads = LoadThreadCount(fitting, threads);
  int last = 0;
  std::size_t merged = 0;
  if (threads > 1) {
    StagedLoads loads(files, fitting, threads);
    for (; merged < fitting; ++merged) {
      StagedFile& file = loads.Wait(merged);
      // A load that failed on its worker is done again here, where it fails as it would have
      // one after another; so are the files after it.
      if (file.Failure) break;
      last = MoveIn(scene, files[merged], file, reporter);
    }
  }
  for (; merged < files.size(); ++merged) {
    if (const int n = AddObjectFromFile(scene, files[merged], reporter)) last = n;
  }
  return last;
}

}  // namespace kivo
