#pragma once
// When a watched scene is loaded again: the rule between the system's notices of a change and
// the reload, without timers or a window. The window looks at its files once the notices have
// been quiet for WatchQuietMs, and again every WatchSettleMs while they still change; a file is
// read only once it stood still between two looks, so a burst of writes gives one reload and a
// file still being written is not read half-done.

#include <vector>

#include "platform/file_stamp.h"

namespace kivo {

// After the last notice of a change, before the first look.
inline constexpr int WatchQuietMs = 100;
// Between two looks that must find the files alike before they are read.
inline constexpr int WatchSettleMs = 100;
// Between looks at files the system's notices cannot follow.
inline constexpr int WatchPollMs = 500;

enum class WatchStep {
  Nothing,  // the files are as they were last acted on (a notice about another file, say)
  Look,     // they changed since the last look: look again after WatchSettleMs
  Reload,   // they changed and stand still: load the scene again from them
  Missing,  // they stand still with one of them missing: keep the scene, say so, wait for it
};

class ReloadRule {
 public:
  // The files as they were when the scene was loaded from them (the start-up load, an open, a
  // merge). Forgets any look made before.
  void Loaded(std::vector<FileStamp> stamps);

  // A look at the files, one stamp per file in the scene's order. On Reload and Missing the
  // stamps count as acted on: the same files give Nothing afterwards, whether the reload went
  // well or not, so a damaged or missing file is reported once and only a further change tries
  // again.
  WatchStep Look(const std::vector<FileStamp>& stamps);

  // The stamps last loaded or acted on.
  const std::vector<FileStamp>& ActedOn() const { return actedOn_; }

 private:
  std::vector<FileStamp> actedOn_;
  std::vector<FileStamp> lastLook_;
  bool looked_ = false;  // lastLook_ holds a look that found the files changed
};

}  // namespace kivo
