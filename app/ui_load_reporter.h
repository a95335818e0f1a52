#pragma once
// Load messages of the viewer: each in an information box with one OK button.

#include "app/user_interface.h"
#include "scene/load_object.h"

namespace kivo {

class UiLoadReporter : public LoadReporter {
 public:
  explicit UiLoadReporter(UserInterface& ui) : ui_(ui) {}
  void ShowLoadMessage(const LoadMessage& message) override { ui_.ShowInformation(message.Text); }

 private:
  UserInterface& ui_;
};

}  // namespace kivo
