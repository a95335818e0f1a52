// The reload rule: a change is acted on once two looks in a row find it alike.
#include "viewer/reload_rule.h"

#include <algorithm>
#include <utility>

namespace kivo {

void ReloadRule::Loaded(std::vector<FileStamp> stamps) {
  actedOn_ = std::move(stamps);
  lastLook_.clear();
  looked_ = false;
}

WatchStep ReloadRule::Look(const std::vector<FileStamp>& stamps) {
  if (stamps == actedOn_) {
    looked_ = false;
    return WatchStep::Nothing;
  }
  if (!looked_ || stamps != lastLook_) {
    lastLook_ = stamps;
    looked_ = true;
    return WatchStep::Look;
  }
  looked_ = false;
  actedOn_ = stamps;
  const bool missing =
      std::any_of(stamps.begin(), stamps.end(), [](const FileStamp& s) { return !s.Exists; });
  return missing ? WatchStep::Missing : WatchStep::Reload;
}

}  // namespace kivo
