// Where the t3g commands write: only files named for their format, in any case, and standard
// output for "-o -", where nothing is written when the command fails and binary bytes never
// reach a terminal.

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "tests/support/limited_process.h"
#include "tests/support/run_process.h"
#include "tests/support/same_bytes.h"
#include "tests/support/save_time.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct Command {
  const char* name;
  std::vector<std::string> options;  // besides -o
  std::vector<const char*> extensions;
  bool binary;
};
const Command Commands[] = {
    {"save", {}, {".t3g"}, false},
    {"vrml", {}, {".wrl"}, false},
    {"gltf", {}, {".glb", ".gltf"}, true},
    {"render", {"--size", "40x30"}, {".png"}, true},
};

std::vector<std::string> Arguments(const Command& command, const std::string& out,
                                   const std::string& model = test::ExamplePath("cube.t3g")) {
  std::vector<std::string> args = {command.name, "-o", out};
  args.insert(args.end(), command.options.begin(), command.options.end());
  args.push_back(model);
  return args;
}

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; });
  return text;
}

// t3g run in the folder, so that a file named "-" would land there.
test::ProcessResult RunT3gIn(const test::TempDir& dir, const std::vector<std::string>& args) {
  std::vector<std::string> argv = {"/bin/sh", "-c", "cd \"$0\" && exec \"$@\"", dir.Path().string(),
                                   KIVO_T3G_TOOL};
  argv.insert(argv.end(), args.begin(), args.end());
  return test::RunProcess(argv);
}

bool FolderIsEmpty(const test::TempDir& dir) {
  return std::filesystem::directory_iterator(dir.Path()) == std::filesystem::directory_iterator();
}

TEST(T3gOutput, EachCommandWritesOnlyFilesNamedForItsFormat) {
  for (const Command& command : Commands) {
    SCOPED_TRACE(command.name);
    test::TempDir dir;
    for (const char* extension : command.extensions) {
      for (const std::string& name : {std::string("out") + extension, "OUT" + Upper(extension),
                                      std::string("a.b") + extension}) {
        const std::string out = dir.File(name);
        const test::ProcessResult r = test::RunT3g(Arguments(command, out));
        EXPECT_EQ(r.status, 0) << name << ": " << r.err;
        EXPECT_TRUE(std::filesystem::exists(out)) << name;
      }
    }
    // Another format's name, a name without any, the extension not at the end, a folder's dot.
    for (const char* name : {"out.jpg", "out", "out.t3g.bak", "out.png.", "dot.wrl/out", ".",
                             "out.glbx", "out.t3g.wrl.png.gltf.obj"}) {
      const std::string out = dir.File(name);
      const test::ProcessResult r = test::RunT3g(Arguments(command, out));
      EXPECT_EQ(r.status, 2) << name;
      EXPECT_THAT(r.err, HasSubstr(std::string("t3g ") + command.name +
                                   ": the output must end in " + command.extensions[0]))
          << name;
      EXPECT_THAT(r.err, HasSubstr("not '" + out + "'")) << name;
      EXPECT_FALSE(std::filesystem::exists(out) && !std::filesystem::is_directory(out)) << name;
    }
  }
}

// A thumbnail service names the file it reads back; the picture is written whatever the name.
TEST(T3gOutput, AThumbnailIsWrittenUnderTheServicesName) {
  test::TempDir dir;
  for (const char* name : {"tumbler-ABC123", "thumb.tmp", "x.PNG"}) {
    const std::string out = dir.File(name);
    const test::ProcessResult r = test::RunT3g(
        {"render", "--thumbnail-size", "32", "-o", out, "--", test::ExamplePath("cube.t3g")});
    EXPECT_EQ(r.status, 0) << name << ": " << r.err;
    EXPECT_EQ(test::ReadBytes(out).substr(1, 3), "PNG") << name;
  }
}

// "-o -" writes to standard output what "-o FILE" writes into the file, and creates no file
// named "-".
TEST(T3gOutput, DashWritesToStandardOutput) {
  for (const Command& command : Commands) {
    SCOPED_TRACE(command.name);
    test::TempDir files, work;
    const std::string out = files.File(std::string("out") + command.extensions[0]);
    const test::ProcessResult toFile = test::RunT3g(Arguments(command, out));
    ASSERT_EQ(toFile.status, 0) << toFile.err;
    const test::ProcessResult toOutput = RunT3gIn(work, Arguments(command, "-"));
    EXPECT_EQ(toOutput.status, 0) << toOutput.err;
    EXPECT_EQ(toOutput.err, "");
    EXPECT_FALSE(toOutput.out.empty());
    if (command.binary) {
      EXPECT_EQ(toOutput.out, test::ReadBytes(out));
    } else {
      EXPECT_TRUE(test::SameBytes(test::WithoutSaveTimeLine(toOutput.out),
                                  test::WithoutSaveTimeLine(test::ReadBytes(out))));
    }
    EXPECT_TRUE(FolderIsEmpty(work));
  }
  // glTF to standard output is the binary container, and a thumbnail goes there too.
  test::TempDir work;
  EXPECT_EQ(RunT3gIn(work, {"gltf", "-o", "-", test::ExamplePath("cube.t3g")}).out.substr(0, 4),
            "glTF");
  const test::ProcessResult thumbnail = RunT3gIn(
      work, {"render", "--thumbnail-size", "16", "-o", "-", "--", test::ExamplePath("cube.t3g")});
  EXPECT_EQ(thumbnail.status, 0) << thumbnail.err;
  EXPECT_EQ(thumbnail.out.substr(1, 3), "PNG");
  EXPECT_TRUE(FolderIsEmpty(work));
}

// A command that fails writes nothing to standard output, and its message names standard
// output, not the file in memory that stood for it.
TEST(T3gOutput, AFailedCommandWritesNothingToStandardOutput) {
  test::TempDir dir;
  const std::string missing = dir.File("missing.t3g");
  // The save and the VRML export read a missing source again and fail.
  for (const char* command : {"save", "vrml"}) {
    const test::ProcessResult r = RunT3gIn(dir, {command, "-o", "-", missing});
    EXPECT_EQ(r.status, 2) << command << ": " << r.err;
    EXPECT_EQ(r.out, "") << command;
  }
  // Under a file size limit of 100 bytes the save and the glTF export fail in the file in memory
  // that is copied to standard output only when whole; a picture, made in memory, fails in the
  // write to standard output itself. (The VRML export fails before, in its saved scene.)
  for (const Command& command : Commands) {
    if (command.name == std::string("vrml")) continue;
    SCOPED_TRACE(command.name);
    test::ChildLimits limits;
    limits.fileSizeLimit = 100;
    std::vector<std::string> argv = Arguments(command, "-");
    argv.insert(argv.begin(), KIVO_T3G_TOOL);
    const test::ChildResult r = test::RunProgram(argv, limits);
    EXPECT_EQ(r.status, 2) << r.err;
    if (!command.binary || command.name == std::string("gltf")) {
      EXPECT_EQ(r.out, "");
    }
    EXPECT_THAT(r.err, HasSubstr("standard output: File too large"));
    EXPECT_THAT(r.err, Not(HasSubstr("/proc/self/fd")));
  }
}

// Standard output on a terminal (a pseudo-terminal here): text is written there, binary bytes
// are refused. A closed standard output is refused.
TEST(T3gOutput, BinaryBytesNeverGoToATerminal) {
  for (const Command& command : Commands) {
    SCOPED_TRACE(command.name);
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    ASSERT_GE(master, 0);
    ASSERT_EQ(grantpt(master), 0);
    ASSERT_EQ(unlockpt(master), 0);
    const std::string terminal = ptsname(master);
    test::TempDir dir;
    const std::string err = dir.File("err");
    const std::vector<std::string> args = Arguments(command, "-");
    const pid_t pid = fork();
    if (pid == 0) {
      const int slave = open(terminal.c_str(), O_WRONLY | O_NOCTTY);
      const int errFd = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (slave < 0 || errFd < 0) _exit(126);
      dup2(slave, 1);
      dup2(errFd, 2);
      std::vector<char*> argv = {const_cast<char*>(KIVO_T3G_TOOL)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      execv(argv[0], argv.data());
      _exit(127);
    }
    int wstatus = 0;
    ASSERT_EQ(waitpid(pid, &wstatus, 0), pid);
    // What reached the terminal.
    std::string shown;
    fcntl(master, F_SETFL, O_NONBLOCK);
    char buffer[4096];
    for (ssize_t n; (n = read(master, buffer, sizeof buffer)) > 0;) shown.append(buffer, n);
    close(master);
    ASSERT_TRUE(WIFEXITED(wstatus));
    if (command.binary) {
      EXPECT_EQ(WEXITSTATUS(wstatus), 2);
      EXPECT_EQ(shown, "");
      EXPECT_THAT(test::ReadBytes(err), HasSubstr("is not written to a terminal"));
    } else {
      EXPECT_EQ(WEXITSTATUS(wstatus), 0) << test::ReadBytes(err);
      EXPECT_FALSE(shown.empty());
    }
  }
  const test::ProcessResult closed =
      test::RunProcess({"/bin/sh", "-c", "exec \"$@\" >&-", "sh", KIVO_T3G_TOOL, "save", "-o", "-",
                        test::ExamplePath("cube.t3g")});
  EXPECT_EQ(closed.status, 2);
  EXPECT_THAT(closed.err, HasSubstr("standard output is closed"));
}

}  // namespace
}  // namespace kivo
