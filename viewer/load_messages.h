#pragma once
// Load messages of the viewer: each in an information box with an OK button; a file that cannot
// be opened in an error box naming it and why, and on standard error.

#include <iosfwd>
#include <string>

#include "scene/load_object.h"
#include "viewer/user_interface.h"

namespace kivo {

// What the user is told of a file that cannot be opened, given the system's reason (the text of
// its error number): " Файл <NAME> не найден" as the VRML converter says it, or " Файл <NAME> не
// открывается: " with the reason in Russian (no read permission, a folder) or as the system
// gave it.
std::string NotOpenedMessage(const std::string& fileName, const std::string& reason);

class InformationBoxReporter : public LoadReporter {
 public:
  // `log` is where the viewer's diagnostics go (standard error).
  InformationBoxReporter(UserInterface& ui, std::ostream& log) : ui_(ui), log_(log) {}
  void ShowLoadMessage(const LoadMessage& message) override { ui_.ShowInformation(message.Text); }
  // The object stays, empty, and counts as loaded; the user learns why it is empty.
  void SourceNotOpened(const std::string& fileName, const std::string& reason) override;

 private:
  UserInterface& ui_;
  std::ostream& log_;
};

}  // namespace kivo
