// The watch of a scene's files through Qt's file system watcher (inotify on Linux) and a
// single-shot timer for the quiet and settle times of the reload rule.
#include "app/scene_file_watch.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <functional>
#include <ostream>
#include <system_error>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "app/main_window.h"
#include "app/scene_view.h"
#include "platform/file_stamp.h"
#include "viewer/busy_scope.h"

namespace kivo {

SceneFileWatch::SceneFileWatch(MainWindow& window, std::ostream& problems)
    : QObject(&window), window_(window), problems_(problems), title_(window.windowTitle()) {
  look_.setSingleShot(true);
  QObject::connect(&look_, &QTimer::timeout, this, [this] { Look(); });
  QObject::connect(&poll_, &QTimer::timeout, this, [this] { Noticed(); });
  QObject::connect(&watcher_, &QFileSystemWatcher::fileChanged, this, [this] { Noticed(); });
  QObject::connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, [this] { Noticed(); });
  // An open replaces the watched files by its one, a merge adds its file: the watch follows the
  // scene as each command leaves it (a cancelled one leaves it as it was).
  for (std::function<void()>* command : {&window.OpenCommand, &window.MergeCommand}) {
    if (!*command) continue;
    *command = [inner = std::move(*command), watch = QPointer<SceneFileWatch>(this)] {
      inner();
      if (watch) watch->Follow();
    };
  }
  // A drop merges its files in the window's own handler; they are followed after it.
  window.installEventFilter(this);
  Follow();
}

bool SceneFileWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::Drop)
    QMetaObject::invokeMethod(
        this, [this] { Follow(); }, Qt::QueuedConnection);
  return QObject::eventFilter(watched, event);
}

void SceneFileWatch::Follow() {
  std::vector<std::string> files = SceneFiles(window_.State().Scene);
  if (following_ && files == files_) return;
  const std::vector<std::string> before = std::exchange(files_, std::move(files));
  Rearm();  // before the stamps: a change after them is noticed
  // A file the scene held before, in the same place, keeps the stamp of its last load: a change
  // of it that was not loaded yet is still one. The others were loaded just now.
  const std::vector<FileStamp> now = StampsOf(files_);
  std::vector<FileStamp> stamps = now;
  const std::vector<FileStamp>& earlier = rule_.ActedOn();
  for (std::size_t i = 0; following_ && i < stamps.size() && i < before.size(); ++i) {
    if (files_[i] == before[i] && i < earlier.size()) stamps[i] = earlier[i];
  }
  rule_.Loaded(std::move(stamps));
  // Watching the names again dropped the notices not yet read.
  if (rule_.ActedOn() != now) Noticed();
  // A merge adds to the files and leaves a note about them standing; an open replaces them.
  const bool added =
      files_.size() >= before.size() && std::equal(before.begin(), before.end(), files_.begin());
  if (!added) ClearNote();
  following_ = true;
}

void SceneFileWatch::Noticed() { look_.start(WatchQuietMs); }

void SceneFileWatch::Look() {
  // A box or dialog open runs its own event loop, perhaps in the middle of a command that
  // works on the scene (a merge's load message, the modification dialog): the scene is not
  // replaced under it; the watch looks again once it is closed.
  if (QApplication::activeModalWidget()) {
    look_.start(WatchSettleMs);
    return;
  }
  Rearm();
  const std::vector<FileStamp> stamps = StampsOf(files_);
  switch (rule_.Look(stamps)) {
    case WatchStep::Nothing: break;
    case WatchStep::Look: look_.start(WatchSettleMs); break;
    case WatchStep::Missing: Say(MissingFiles(files_, stamps)); break;
    case WatchStep::Reload: Reload(); break;
  }
}

void SceneFileWatch::Rearm() {
  if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
  // Qt takes names as text: a name that does not come back as the same bytes (not UTF-8) is
  // out of the system's notices' reach, and so is any the system refuses (no watches left).
  bool unreached = false;
  auto reachable = [&](const std::string& bytes) {
    QString name = QFile::decodeName(bytes.c_str());
    if (QFile::encodeName(name).toStdString() == bytes) return name;
    unreached = true;
    return QString();
  };
  QStringList files, folders;
  for (const std::string& file : files_) {
    const QString name = reachable(file);
    if (!name.isEmpty() && QFileInfo::exists(name)) files << name;
    std::error_code noCurrentFolder;
    const QString folder =
        reachable(std::filesystem::absolute(file, noCurrentFolder).parent_path().string());
    if (!folder.isEmpty() && !folders.contains(folder)) folders << folder;
  }
  if (!files.isEmpty() && !watcher_.addPaths(files).isEmpty()) unreached = true;
  QStringList stale;
  for (const QString& folder : watcher_.directories()) {
    if (!folders.contains(folder)) stale << folder;
  }
  if (!stale.isEmpty()) watcher_.removePaths(stale);
  QStringList fresh;
  for (const QString& folder : folders) {
    if (watcher_.directories().contains(folder)) continue;
    if (QFileInfo(folder).isDir()) {
      fresh << folder;
    } else {
      unreached = true;  // a folder that is gone may come back with the file
    }
  }
  if (!fresh.isEmpty() && !watcher_.addPaths(fresh).isEmpty()) unreached = true;
  // Those files are looked at now and then instead: a look at unchanged files costs one stat
  // each.
  if (!unreached) {
    poll_.stop();
  } else if (!poll_.isActive()) {
    poll_.start(WatchPollMs);
  }
}

void SceneFileWatch::Reload() {
  ReloadOutcome outcome;
  try {
    BusyScope busy(window_.Ui());
    outcome = ReloadScene(window_.State().Scene, files_);
  } catch (const std::exception& error) {
    // Memory running out while the fresh scene is read: the shown one is still whole.
    outcome.Problems.push_back(
        {error.what(), "", std::string("kivo: reload failed: ") + error.what()});
  }
  if (!outcome.Replaced) {
    Say(outcome.Problems);
    return;
  }
  ++reloads_;
  ClearNote();
  window_.RedrawView();  // shown at once, also while the timer is stopped
}

void SceneFileWatch::Say(const std::vector<WatchProblem>& problems) {
  if (problems.empty()) return;
  for (const WatchProblem& problem : problems) problems_ << problem.Line << '\n';
  problems_.flush();
  const WatchProblem& first = problems.front();
  QString note = QString::fromStdString(first.Note);
  if (!first.FileName.empty())
    note += ": " + QFileInfo(QFile::decodeName(first.FileName.c_str())).fileName();
  window_.setWindowTitle(title_ + " — " + note);
  noted_ = true;
}

void SceneFileWatch::ClearNote() {
  if (!noted_) return;
  window_.setWindowTitle(title_);
  noted_ = false;
}

}  // namespace kivo
