#pragma once
// The timer seam: the main window's 100 ms timer as commands and dialogs see it, so their logic
// is tested with a fake timer and without an event loop.

namespace kivo {

// The main window's 100 ms timer, as commands see it: off while a command works, on after.
class ViewTimer {
 public:
  virtual ~ViewTimer() = default;
  virtual void Stop() = 0;
  virtual void Start() = 0;
  // Commands only stop and start the timer; the tests read whether the view runs, which the
  // user sees as a moving picture and the window shows nowhere else.
  virtual bool IsRunning() const = 0;
};

// Stops the timer for the life of a command and starts it again however the command ends.
class TimerPause {
 public:
  explicit TimerPause(ViewTimer& timer) : timer_(timer) { timer_.Stop(); }
  ~TimerPause() { timer_.Start(); }
  TimerPause(const TimerPause&) = delete;
  TimerPause& operator=(const TimerPause&) = delete;

 private:
  ViewTimer& timer_;
};

}  // namespace kivo
