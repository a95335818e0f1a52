#pragma once
// The view timer for tests: keeps its state and records how often, and in what order, it was
// started and stopped.

#include <string>

#include "viewer/view_timer.h"

namespace kivo::test {

class FakeTimer : public ViewTimer {
 public:
  void Stop() override {
    running = false;
    ++stops;
    log += "stop ";
  }
  void Start() override {
    running = true;
    ++starts;
    log += "start ";
  }
  bool IsRunning() const override { return running; }

  bool running = true;
  int stops = 0;
  int starts = 0;
  std::string log;  // "stop start ..."
};

}  // namespace kivo::test
