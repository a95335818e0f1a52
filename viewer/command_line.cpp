// The viewer's command line: the file to load at start and the control mode to start in.
#include "viewer/command_line.h"

#include <charconv>
#include <cstdint>

namespace kivo {

std::optional<int> ParseInteger(const std::string& text) {
  const char* first = text.data();
  const char* last = text.data() + text.size();
  if (first != last && *first == '+') ++first;  // from_chars takes "-" but not "+"
  // Once a "+" is skipped, from_chars would still accept a "-", so the second sign has to be
  // refused here.
  if (first != text.data() && first != last && *first == '-') return std::nullopt;  // "+-2"
  if (first == last || *first == '+') return std::nullopt;
  std::int32_t value = 0;
  auto [end, error] = std::from_chars(first, last, value);
  // Success alone is not enough: "12a" parses as 12 but stops before last, and 2147483648 sets an
  // out-of-range error.
  if (error != std::errc() || end != last) return std::nullopt;
  return value;
}

std::string NotAnIntegerMessage(const std::string& text) {
  return "\"" + text + "\" не является целым числом";
}

StartupRequest ParseCommandLine(const std::vector<std::string>& arguments) {
  StartupRequest request;
  if (arguments.empty()) return request;
  request.AskForFile = false;
  request.File = arguments[0];
  // With three or more arguments the second is not even parsed, so it can give neither a mode nor
  // an error.
  if (arguments.size() != 2) return request;
  const std::optional<int> mode = ParseInteger(arguments[1]);
  if (!mode) {
    request.ModeError = NotAnIntegerMessage(arguments[1]);
  } else if (*mode >= int(ControlMode::MouseMove) && *mode <= int(ControlMode::KeyboardMove)) {
    // An integer outside the range, such as 7, leaves both Mode and ModeError empty, so it passes
    // without a message. The range test comes first so that the cast only yields a named mode.
    request.Mode = static_cast<ControlMode>(*mode);
  }
  return request;
}

}  // namespace kivo
