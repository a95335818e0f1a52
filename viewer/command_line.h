#pragma once
// The viewer's command line: the file to load at start and the control mode to start in.

#include <optional>
#include <string>
#include <vector>

#include "viewer/navigation_state.h"

namespace kivo {

struct StartupRequest {
  // No argument: ask for the file with the open dialog.
  bool AskForFile = true;
  // The first argument, when there is one.
  std::string File;
  // Exactly two arguments and the second an integer 1..3: the mode it selects.
  std::optional<ControlMode> Mode;
  // Exactly two arguments and the second not an integer: the conversion error to show once the
  // file is loaded; the mode stays at its start value.
  std::optional<std::string> ModeError;
};

// The arguments after the program's name. Three or more: only the first counts.
StartupRequest ParseCommandLine(const std::vector<std::string>& arguments);

// A whole text as a decimal integer (optional sign, no blanks); nothing when it is not one or
// does not fit 32 bits.
std::optional<int> ParseInteger(const std::string& text);

// The message shown for a text that is not an integer.
std::string NotAnIntegerMessage(const std::string& text);

}  // namespace kivo
