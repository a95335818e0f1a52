#pragma once
// Load messages of the viewer: each in an information box with an OK button.

#include "scene/load_object.h"
#include "viewer/user_interface.h"

namespace kivo {

class InformationBoxReporter : public LoadReporter {
 public:
  explicit InformationBoxReporter(UserInterface& ui) : ui_(ui) {}
  void ShowLoadMessage(const LoadMessage& message) override { ui_.ShowInformation(message.Text); }

 private:
  UserInterface& ui_;
};

}  // namespace kivo
