// The command-line conventions of t3g: help and version on standard output with status 0, an
// unknown option named with status 2, "--" ending the options.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Help is given although a.t3g is not created here, and "render --rotate-x 1 --help --spin"
// succeeds because reading ends at --help, before the unknown option.
TEST(T3gConventions, HelpAndVersionGoToStandardOutput) {
  struct Case {
    std::vector<std::string> args;
    const char* start;     // of standard output
    const char* contains;  // also in it
  } cases[] = {
      {{"--help"}, "Usage: t3g COMMAND", "--version"},
      {{"-h"}, "Usage: t3g COMMAND", "render -o OUT.png"},
      {{"help"}, "Usage: t3g COMMAND", "vrml -o OUT"},
      {{"--version"}, "t3g (Kivo) ", "\n"},
      {{"info", "--help"}, "Usage: t3g info FILE...", "Exit status"},
      {{"info", "a.t3g", "--help"}, "Usage: t3g info FILE...", "FILE:LINE"},
      {{"save", "--help"}, "Usage: t3g save -o OUT", "--modify SX,SY,SZ"},
      {{"render", "--help"}, "Usage: t3g render -o OUT.png", "--thumbnail-size N"},
      {{"render", "--rotate-x", "1", "--help", "--spin"}, "Usage: t3g render", "--fit"},
      {{"vrml", "--help"}, "Usage: t3g vrml -o OUT", "--frames N"},
      {{"html", "--help"}, "Usage: t3g html -o OUT.html", "--motion G"},
      {{"--help"}, "Usage: t3g COMMAND", "html -o OUT.html [--lights]"},
  };
  for (const Case& c : cases) {
    const test::ProcessResult r = test::RunT3g(c.args);
    EXPECT_EQ(r.status, 0) << c.args.front() << ": " << r.err;
    // Standard error has to be empty as well, so a warning printed beside the help would fail the
    // case.
    EXPECT_EQ(r.err, "") << c.args.front();
    EXPECT_THAT(r.out, StartsWith(c.start)) << c.args.front();
    EXPECT_THAT(r.out, HasSubstr(c.contains)) << c.args.front();
  }
  // The table row checks only how the version line begins. MatchesRegex has to match the whole
  // output, so nothing may follow the three dotted numbers but one newline.
  const test::ProcessResult version = test::RunT3g({"--version"});
  EXPECT_THAT(version.out, ::testing::MatchesRegex("t3g \\(Kivo\\) [0-9]+\\.[0-9]+\\.[0-9]+\n"));
}

TEST(T3gConventions, UnknownOptionsAndCommandsAreNamed) {
  test::TempDir dir;
  // Mistakes made before a command is known carry the prefix "t3g:", later ones "t3g COMMAND:". No
  // a.t3g is written in this test, so the messages cannot depend on a model being read.
  struct Case {
    std::vector<std::string> args;
    const char* message;
  } cases[] = {
      {{"--bogus"}, "t3g: unknown option '--bogus'"},
      {{"frobnicate"}, "t3g: unknown command 'frobnicate'"},
      {{"info", "--bogus", "a.t3g"}, "t3g info: unknown option '--bogus'"},
      {{"info", "-q"}, "t3g info: unknown option '-q'"},
      {{"render", "-o", dir.File("x.png"), "--spin", "a.t3g"},
       "t3g render: unknown option '--spin'"},
      {{"save", "-o", dir.File("x.t3g"), "--size", "9x9", "a.t3g"},
       "t3g save: unknown option '--size'"},
      {{"vrml", "-o", dir.File("x.wrl"), "a.t3g", "--frames"}, "t3g vrml: --frames needs a value"},
      {{"html", "-o", dir.File("x.html"), "--size", "9x9", "a.t3g"},
       "t3g html: unknown option '--size'"},
  };
  for (const Case& c : cases) {
    const test::ProcessResult r = test::RunT3g(c.args);
    EXPECT_EQ(r.status, 2) << c.message;
    // A refused command leaves standard output empty, so a caller that pipes it does not take the
    // message for data.
    EXPECT_EQ(r.out, "") << c.message;
    EXPECT_THAT(r.err, HasSubstr(c.message));
  }
  // Without a command there is nothing to do: the usage, as a mistake, on standard error.
  const test::ProcessResult none = test::RunT3g({});
  // The text begins like that of --help, but the status and the stream differ: 2 and standard
  // error instead of 0 and standard output.
  EXPECT_EQ(none.status, 2);
  EXPECT_EQ(none.out, "");
  EXPECT_THAT(none.err, StartsWith("Usage: t3g"));
}

// A file whose name begins with "-" is read as a file after "--", in every command.
TEST(T3gConventions, DoubleDashEndsTheOptions) {
  test::TempDir dir;
  const std::string model = dir.Write("-dash.t3g", " 2 1 12 1 0 0 0\r\n");
  // An empty name gives the path of the temporary folder itself, which the shell below enters.
  const std::string folder = dir.File("");
  struct Case {
    std::vector<std::string> args;
    const char* output;  // a file the command writes, or "" for info
  } cases[] = {
      {{"info", "--", "-dash.t3g"}, ""},
      {{"save", "-o", "out.t3g", "--", "-dash.t3g"}, "out.t3g"},
      {{"render", "--size", "8x8", "-o", "out.png", "--", "-dash.t3g"}, "out.png"},
      {{"vrml", "-o", "out.wrl", "--", "-dash.t3g"}, "out.wrl"},
      {{"html", "-o", "out.html", "--", "-dash.t3g"}, "out.html"},
  };
  for (const Case& c : cases) {
    // The tool is started after the change of folder, so a relative path to it would be looked up
    // from the temporary folder.
    std::vector<std::string> argv = {KIVO_T3G_TOOL};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    // Run in the folder so that the bare name "-dash.t3g" is found.
    std::vector<std::string> shell = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", folder};
    // After "-c" and its script, sh takes the next word as $0, here the folder, and the rest as
    // "$@", here the tool and its arguments. Passed this way, the words are not split or expanded
    // by the shell. With exec the tool replaces the shell, so the status checked is the tool's
    // own; if cd fails, the tool is not run and the status is not 0.
    shell.insert(shell.end(), argv.begin(), argv.end());
    const test::ProcessResult r = test::RunProcess(shell);
    EXPECT_EQ(r.status, 0) << c.args.front() << ": " << r.err;
    if (c.args.front() == std::string("info")) {
      EXPECT_THAT(r.out, HasSubstr("object 1: -dash.t3g\n"));
      EXPECT_THAT(r.out, HasSubstr("points: 1\n"));
    } else {
      // The command was given a bare name, which it resolved in the folder it ran in; dir.File
      // names the same place from outside.
      EXPECT_TRUE(std::filesystem::exists(dir.File(c.output))) << c.args.front();
    }
  }
}

}  // namespace
}  // namespace kivo
