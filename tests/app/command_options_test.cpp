// The viewer's options: what is answered before any window, and what goes on to the start-up
// rules as the file and the mode.
#include "app/command_options.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kivo {
namespace {

using Action = KivoOptions::Action;
using Strings = std::vector<std::string>;

KivoOptions Parse(const Strings& arguments) {
  std::vector<const char*> argv{"kivo"};
  for (const std::string& a : arguments) argv.push_back(a.c_str());
  return ParseKivoOptions(int(argv.size()), argv.data());
}

TEST(CommandOptionsTest, ArgumentsAfterTheOptionsGoOnAsGiven) {
  struct Case {
    Strings given;
    Strings arguments;
  };
  const Case cases[] = {
      {{}, {}},
      {{"m.t3g"}, {"m.t3g"}},
      {{"m.t3g", "2"}, {"m.t3g", "2"}},
      {{"m.t3g", "-1"}, {"m.t3g", "-1"}},  // a negative mode is a mode, as before
      {{"m.t3g", "2", "m.t3g"}, {"m.t3g", "2", "m.t3g"}},
      {{"m.t3g", "--help"}, {"m.t3g", "--help"}},  // after the file: the mode's text
      {{"m.t3g", "--", "x"}, {"m.t3g", "--", "x"}},
      {{"--", "-m.t3g"}, {"-m.t3g"}},
      {{"--", "-m.t3g", "-2"}, {"-m.t3g", "-2"}},
      {{"--", "--"}, {"--"}},
      {{"-"}, {"-"}},
      {{"-platform", "xcb", "-reverse", "m.t3g", "3"}, {"m.t3g", "3"}},  // Qt's, left to Qt
      {{"--style=fusion", "m.t3g"}, {"m.t3g"}},
      {{"\xcc\xee\xe4\xe5\xeb\xfc.t3g"},
       {"\xcc\xee\xe4\xe5\xeb\xfc.t3g"}},  // not UTF-8: bytes kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    const KivoOptions options = Parse(c.given);
    EXPECT_EQ(options.Do, Action::Run);
    EXPECT_EQ(options.Arguments, c.arguments);
  }
}

// --watch is an option before the file like the others; after the file it is the mode's text.
TEST(CommandOptionsTest, WatchOnlyBeforeTheFile) {
  struct Case {
    Strings given;
    bool watch;
    Strings arguments;
  };
  const Case cases[] = {
      {{"m.t3g"}, false, {"m.t3g"}},
      {{"--watch", "m.t3g"}, true, {"m.t3g"}},
      {{"--watch", "m.t3g", "2"}, true, {"m.t3g", "2"}},
      {{"--watch"}, true, {}},  // the open dialog's file is watched
      {{"-style", "fusion", "--watch", "m.t3g"}, true, {"m.t3g"}},
      {{"--watch", "--", "-m.t3g"}, true, {"-m.t3g"}},
      {{"m.t3g", "--watch"}, false, {"m.t3g", "--watch"}},
      {{"--", "--watch"}, false, {"--watch"}},  // a file of that name
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    const KivoOptions options = Parse(c.given);
    EXPECT_EQ(options.Do, Action::Run);
    EXPECT_EQ(options.Watch, c.watch);
    EXPECT_EQ(options.Arguments, c.arguments);
  }
  EXPECT_THAT(KivoHelpText, ::testing::HasSubstr("--watch"));
}

TEST(CommandOptionsTest, HelpVersionAndRefusals) {
  struct Case {
    Strings given;
    Action action;
    const char* message;  // part of the refusal
  };
  const Case cases[] = {
      {{"--help"}, Action::Help, ""},
      {{"-h", "m.t3g"}, Action::Help, ""},
      {{"-help"}, Action::Help, ""},
      {{"--version"}, Action::Version, ""},
      {{"-V"}, Action::Version, ""},
      {{"--help", "--version"}, Action::Help, ""},
      {{"-x"}, Action::Refuse, "unknown option '-x'"},
      {{"-model.t3g"}, Action::Refuse, "unknown option '-model.t3g'"},
      {{"--frobnicate=1", "m.t3g"}, Action::Refuse, "unknown option '--frobnicate=1'"},
      {{"-platform"}, Action::Refuse, "-platform"},
      {{"--watch=1", "m.t3g"}, Action::Refuse, "watch"},  // it takes no value
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.given));
    const KivoOptions options = Parse(c.given);
    EXPECT_EQ(options.Do, c.action);
    EXPECT_THAT(options.Message, ::testing::HasSubstr(c.message));
    EXPECT_TRUE(options.Arguments.empty());
  }
}

}  // namespace
}  // namespace kivo
