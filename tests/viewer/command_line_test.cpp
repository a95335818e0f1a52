// The viewer's command line: the file and the start control mode.
#include "viewer/command_line.h"

#include <gtest/gtest.h>

namespace kivo {
namespace {

// An empty mode has two meanings, which modeError tells apart: an integer other than 1, 2 or 3 is
// passed over silently, while a text that is no integer is an error. With three arguments the
// second is not examined, so even "x" gives no error.
TEST(CommandLineTest, ArgumentsChooseTheFileAndTheMode) {
  struct Case {
    std::vector<std::string> arguments;
    bool askForFile;
    std::string file;
    std::optional<ControlMode> mode;
    bool modeError;
  };
  const std::vector<Case> cases = {
      {{}, true, "", std::nullopt, false},
      {{"a.t3g"}, false, "a.t3g", std::nullopt, false},
      {{"a.t3g", "1"}, false, "a.t3g", ControlMode::MouseMove, false},
      {{"a.t3g", "2"}, false, "a.t3g", ControlMode::MouseRotate, false},
      {{"a.t3g", "3"}, false, "a.t3g", ControlMode::KeyboardMove, false},
      {{"a.t3g", "+3"}, false, "a.t3g", ControlMode::KeyboardMove, false},
      {{"a.t3g", "4"}, false, "a.t3g", std::nullopt, false},  // another integer keeps the mode
      {{"a.t3g", "5"}, false, "a.t3g", std::nullopt, false},
      {{"a.t3g", "0"}, false, "a.t3g", std::nullopt, false},
      {{"a.t3g", "-2"}, false, "a.t3g", std::nullopt, false},
      {{"a.t3g", "x"}, false, "a.t3g", std::nullopt, true},
      {{"a.t3g", "2.0"}, false, "a.t3g", std::nullopt, true},
      {{"a.t3g", ""}, false, "a.t3g", std::nullopt, true},
      {{"a.t3g", "99999999999"}, false, "a.t3g", std::nullopt, true},  // does not fit an integer
      {{"a.t3g", "2", "b.t3g"}, false, "a.t3g", std::nullopt, false},  // three: only the file
      {{"a.t3g", "x", "b.t3g"}, false, "a.t3g", std::nullopt, false},
  };
  for (const Case& c : cases) {
    // Names the failing row by its arguments, since all rows share the same checks.
    SCOPED_TRACE(testing::PrintToString(c.arguments));
    const StartupRequest request = ParseCommandLine(c.arguments);
    EXPECT_EQ(request.AskForFile, c.askForFile);
    EXPECT_EQ(request.File, c.file);
    EXPECT_EQ(request.Mode, c.mode);
    // Only the presence of an error is compared here; the next test checks its wording.
    EXPECT_EQ(request.ModeError.has_value(), c.modeError);
  }
}

TEST(CommandLineTest, ConversionErrorNamesTheText) {
  EXPECT_EQ(ParseCommandLine({"a.t3g", "x"}).ModeError, "\"x\" не является целым числом");
}

// The whole text must be one decimal number with at most one sign. Spaces are refused, leading
// zeros do not mean octal, and 2147483648, one past the largest 32-bit integer, gives nothing
// instead of wrapping round.
TEST(CommandLineTest, IntegersAreWholeDecimalTexts) {
  const std::vector<std::pair<std::string, std::optional<int>>> cases = {
      {"2", 2},
      {"-7", -7},
      {"+12", 12},
      {"007", 7},
      {"2147483647", 2147483647},
      {"2147483648", std::nullopt},
      {" 2", std::nullopt},
      {"2 ", std::nullopt},
      {"++2", std::nullopt},
      {"+-2", std::nullopt},
      {"+", std::nullopt},
      {"0x10", std::nullopt},
      {"1e2", std::nullopt},
  };
  // The quotes make a leading or trailing space visible in a failure message.
  for (const auto& [text, value] : cases)
    EXPECT_EQ(ParseInteger(text), value) << '"' << text << '"';
}

}  // namespace
}  // namespace kivo
