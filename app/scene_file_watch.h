#pragma once
// With --watch: the shown scene follows its files on disk. The system's notices about the files
// and about the folders that hold them (so that a replace by rename, and a delete followed by a
// new file, count as well as a write in place) start a look once they have been quiet for a
// moment; viewer/reload_rule.h decides from the looks when the scene is loaded again
// (viewer/scene_reload.h). A reload that fails keeps the scene, and its problem is said once: a
// line on standard error and a note in the window's title, never a box to click away. While a
// box or dialog is open modally the scene is left alone.

#include <iosfwd>
#include <string>
#include <vector>

#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QTimer>

#include "viewer/reload_rule.h"
#include "viewer/scene_reload.h"

namespace kivo {

class MainWindow;

class SceneFileWatch : public QObject {
 public:
  // Watches the files of the window's scene as it stands now, and as each open, merge and drop
  // leaves it: it takes over the window's open and merge commands (fill them in first) and
  // looks at the window's drops. A child of the window. `problems` gets the lines of failed
  // reloads (standard error in the program).
  SceneFileWatch(MainWindow& window, std::ostream& problems);

  // The files watched, in the scene's order.
  const std::vector<std::string>& Files() const { return files_; }
  // Reloads that replaced the scene so far. Only the tests read it, to wait for a reload and to
  // tell a refused one (the scene kept) from one that gave the same picture.
  int ReloadCount() const { return reloads_; }

  // Watches the scene's files when they are others than those watched, as after a load.
  void Follow();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Noticed();
  void Look();
  // Watches the files under their names again (a file replaced by rename is another file) and
  // the folders they are in; polls when the system cannot watch one of them.
  void Rearm();
  void Reload();
  void Say(const std::vector<WatchProblem>& problems);
  void ClearNote();

  MainWindow& window_;
  std::ostream& problems_;
  QFileSystemWatcher watcher_;
  QTimer look_;  // single shot: the next look at the files
  QTimer poll_;  // while some file is out of the notices' reach: a look every WatchPollMs
  ReloadRule rule_;
  std::vector<std::string> files_;
  bool following_ = false;  // files_ holds the scene's files of a Follow
  QString title_;
  bool noted_ = false;  // the title shows a problem
  int reloads_ = 0;
};

}  // namespace kivo
