#pragma once
// The sign of work around a command's work: shown from construction to destruction, however the
// work ends. Commands hold one around the loading, saving, export or capture itself, never
// around the file dialog or the question before it.

#include "viewer/user_interface.h"

namespace kivo {

class BusyScope {
 public:
  explicit BusyScope(UserInterface& ui) : ui_(ui) { ui_.ShowBusy(); }
  ~BusyScope() { ui_.EndBusy(); }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  UserInterface& ui_;
};

}  // namespace kivo
