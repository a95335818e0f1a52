#pragma once
// What the window tests look at in the real main window from outside: its view, its timer (by
// its object name) and the frames it draws (counted around the view's paint).

#include <functional>

#include <QPointer>
#include <QTimer>

#include "app/main_window.h"
#include "app/scene_view.h"

namespace kivo::test {

inline SceneView& ViewOf(MainWindow& window) {
  return *static_cast<SceneView*>(window.centralWidget());
}

inline QTimer& TimerOf(MainWindow& window) { return *window.findChild<QTimer*>("Timer"); }

// Frames drawn since it was attached: one for each paint of the view that drew. It may end
// before or after the window: it hands the view its own paint back when it ends first.
class FrameCounter {
 public:
  explicit FrameCounter(MainWindow& window) : view_(&ViewOf(window)), paint_(view_->OnPaint) {
    view_->OnPaint = [this] {
      paint_();
      ++count_;
    };
  }
  ~FrameCounter() {
    if (view_) view_->OnPaint = paint_;
  }
  FrameCounter(const FrameCounter&) = delete;
  FrameCounter& operator=(const FrameCounter&) = delete;
  long Count() const { return count_; }

 private:
  QPointer<SceneView> view_;
  std::function<void()> paint_;
  long count_ = 0;
};

}  // namespace kivo::test
