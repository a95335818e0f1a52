// The working files of saves and exports: a save removes only what a writer that has ended left
// behind, never a user's file or the working file of a save still running (in this process,
// another one or another PID namespace), and a save or export killed at any moment leaves
// nothing behind in the temporary folder or beside its target.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "platform/working_file.h"
#include "scene/atomic_file.h"
#include "tests/support/model_fixtures.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

namespace fs = std::filesystem;

std::set<std::string> Names(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder))
    names.insert(entry.path().filename().string());
  return names;
}

void Save(const std::string& target, std::string_view bytes) {
  AtomicFileWriter writer(target);
  writer.Write(bytes);
  writer.Commit();
}

enum class Where { ThisProcess, OtherProcess, OtherPidNamespace };

// Starts `body` in a child process, or in a process of a new PID namespace (where it is process
// 1 and no process of this one has its number); its exit status is body's, or 125 when the
// namespace cannot be made here.
pid_t StartIn(Where where, const std::function<int()>& body) {
  pid_t child = fork();
  if (child != 0) return child;
  if (where == Where::OtherPidNamespace) {
    if (unshare(CLONE_NEWPID) != 0) _exit(125);
    pid_t inner = fork();  // the first process of the namespace
    if (inner == 0) _exit(body());
    // Only the inner process keeps the files and pipes the body works with.
    close_range(3, ~0u, 0);
    int status = 0;
    waitpid(inner, &status, 0);
    _exit(WIFEXITED(status) ? WEXITSTATUS(status) : 124);
  }
  _exit(body());
}

int ExitStatus(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 124;
}

constexpr int NoNamespace = 125;

// Runs `body` here or as StartIn does, and returns its status.
int RunIn(Where where, const std::function<int()>& body) {
  if (where == Where::ThisProcess) return body();
  return ExitStatus(StartIn(where, body));
}

// A user's own files that look a little like working files stay as they are.
TEST(WorkingFiles, ASaveLeavesFilesThatAreNotItsOwn) {
  test::TempDir dir;
  const std::vector<std::string> users = {
      ".model.t3g.2024-notes.tmp",         ".model.t3g.30000-x.tmp",
      ".model.t3g.4999999-abcdefghij.tmp",  // a process number no system gives
      ".model.t3g.kivo-notes.tmp",
      ".model.t3g.kivo-abcdefgh0000.tmp",  // the shape, not the check
  };
  for (const std::string& name : users) dir.Write(name, "the user's " + name);
  ASSERT_FALSE(IsWorkingFileName(".model.t3g.kivo-abcdefgh0000.tmp", "model.t3g"));
  Save(dir.File("model.t3g"), "saved");
  for (const std::string& name : users)
    EXPECT_EQ(test::ReadBytes(dir.File(name)), "the user's " + name);
  std::set<std::string> expected(users.begin(), users.end());
  expected.insert("model.t3g");
  EXPECT_EQ(Names(dir.Path()), expected);
}

// A save still writing is never disturbed by another save beside it, whatever the names and
// wherever that save runs.
TEST(WorkingFiles, ARunningSaveKeepsItsWorkingFile) {
  struct Case {
    const char* name;
    std::string running;  // the target of the save that is still writing
    std::string other;    // the target of the save that runs meanwhile
    Where where;          // where the other save runs
  } cases[] = {
      {"a name that begins with the other's", "house.2024-final.t3g", "house", Where::ThisProcess},
      {"a number in the name that no process has", "house.4999999-final.t3g", "house",
       Where::ThisProcess},
      {"the same target, in another process", "house", "house", Where::OtherProcess},
      {"the same target, in another PID namespace", "house", "house", Where::OtherPidNamespace},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir dir;
    AtomicFileWriter running(dir.File(c.running));
    running.Write("the running save\r\n");
    int status = RunIn(c.where, [&] {
      try {
        Save(dir.File(c.other), "the other save\r\n");
        return 0;
      } catch (const FileWriteError&) {
        return 1;
      }
    });
    if (status == NoNamespace) {
      // Without the privilege for a namespace the case cannot be made here.
      GTEST_LOG_(INFO) << "no PID namespace here: " << c.name << " not run";
      continue;
    }
    EXPECT_EQ(status, 0);
    running.Write("and its end\r\n");
    EXPECT_NO_THROW(running.Commit());
    EXPECT_EQ(test::ReadBytes(dir.File(c.running)), "the running save\r\nand its end\r\n");
    EXPECT_EQ(Names(dir.Path()), (std::set<std::string>{c.running, c.other}));
  }
}

// A named working file (as on file systems without unnamed files) held by a process that waits
// until the holder is destroyed.
class HeldWorkingFile {
 public:
  // `ends`: the writer ends at once, leaving its file as a killed writer would.
  HeldWorkingFile(const std::string& folder, const std::string& target, Where where, bool ends) {
    int report[2], release[2];
    if (pipe(report) != 0 || pipe(release) != 0) return;
    pid_ = StartIn(where, [&] {
      close(report[0]);
      close(release[1]);
      int folderFd = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
      NamedWorkingFile file = CreateNamedWorkingFile(folderFd, target, 0666);
      if (file.Fd < 0) return 2;
      std::string line = file.Name + "\n";
      if (write(report[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) return 3;
      close(report[1]);
      char byte;
      while (!ends && read(release[0], &byte, 1) > 0) {
      }
      return 0;
    });
    close(report[1]);
    close(release[0]);
    release_ = release[1];
    char c;
    while (read(report[0], &c, 1) == 1 && c != '\n') name_.push_back(c);
    close(report[0]);
    if (ends) Finish();
  }
  ~HeldWorkingFile() { Finish(); }
  HeldWorkingFile(const HeldWorkingFile&) = delete;
  HeldWorkingFile& operator=(const HeldWorkingFile&) = delete;

  // "" when the file could not be made (no PID namespace here).
  const std::string& Name() const { return name_; }

 private:
  void Finish() {
    if (release_ >= 0) close(release_);
    release_ = -1;
    if (pid_ > 0) ExitStatus(pid_);
    pid_ = -1;
  }
  pid_t pid_ = -1;
  std::string name_;
  int release_ = -1;
};

// Only the working files of the saved target whose writer has ended are removed: the lock, not a
// process number, tells a running writer.
TEST(WorkingFiles, OnlyWorkingFilesNoWriterHoldsAreRemoved) {
  test::TempDir dir;
  const std::string folder = dir.Path().string();
  HeldWorkingFile ended(folder, "model.t3g", Where::OtherProcess, true);
  HeldWorkingFile endedInNamespace(folder, "model.t3g", Where::OtherPidNamespace, true);
  HeldWorkingFile running(folder, "model.t3g", Where::OtherProcess, false);
  HeldWorkingFile runningInNamespace(folder, "model.t3g", Where::OtherPidNamespace, false);
  HeldWorkingFile otherTarget(folder, "model.t3g.2024-final.t3g", Where::OtherProcess, true);
  HeldWorkingFile otherShortTarget(folder, "model", Where::OtherProcess, true);
  int here = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  NamedWorkingFile ownHeld = CreateNamedWorkingFile(here, "model.t3g", 0666);
  ASSERT_GE(ownHeld.Fd, 0);
  ASSERT_NE(ended.Name(), "");
  ASSERT_NE(running.Name(), "");

  std::set<std::string> kept = {"model.t3g", running.Name(), otherTarget.Name(),
                                otherShortTarget.Name(), ownHeld.Name};
  if (!runningInNamespace.Name().empty()) kept.insert(runningInNamespace.Name());
  Save(dir.File("model.t3g"), "saved");
  EXPECT_EQ(Names(dir.Path()), kept);
  close(ownHeld.Fd);
  close(here);
}

// ---- Killed at any moment ----

using test::BigModel;

// Starts t3g with a private temporary folder; output is dropped.
pid_t StartT3g(const std::vector<std::string>& args, const std::string& temporaryFolder) {
  pid_t pid = fork();
  if (pid == 0) {
    setenv("TMPDIR", temporaryFolder.c_str(), 1);
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    std::vector<char*> argv = {const_cast<char*>(KIVO_T3G_TOOL)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  return pid;
}

int Wait(pid_t pid) {
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

// `t3g save` and `t3g vrml` of a scene of 100 objects, ended by SIGKILL, SIGTERM or SIGINT at
// moments spread over a whole run: the temporary folder stays empty, the target is the old file
// or a complete new one, and beside it there is at most the working file of a kill in the
// moment between naming it and renaming it, which the next run removes.
TEST(WorkingFiles, ASaveOrExportKilledAtAnyMomentLeavesNothingBehind) {
  const std::string OldTarget = "the earlier file\r\n";
  for (const char* command : {"save", "vrml"}) {
    SCOPED_TRACE(command);
    test::TempDir dir;
    std::string source = dir.Write("model.t3g", BigModel());
    fs::create_directory(dir.File("tmp"));
    fs::create_directory(dir.File("out"));
    // The output's name is the command's format's.
    const std::string targetName =
        std::string("target") + (command == std::string("save") ? ".t3g" : ".wrl");
    std::string target = dir.Write("out/" + targetName, OldTarget);
    std::vector<std::string> args = {command, "-o", target};
    for (int i = 0; i < 100; ++i) args.push_back(source);
    const std::set<std::string> before = Names(dir.File("out"));

    // A whole run: how long it takes, and what it writes.
    auto start = std::chrono::steady_clock::now();
    int status = Wait(StartT3g(args, dir.File("tmp")));
    auto whole = std::chrono::steady_clock::now() - start;
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const std::string complete = test::ReadBytes(target);
    ASSERT_GT(complete.size(), 500000u);
    const std::string completeEnd = complete.substr(complete.size() - 2000);

    const int signals[] = {SIGKILL, SIGTERM, SIGINT};
    constexpr int Kills = 24;
    for (int k = 0; k < Kills; ++k) {
      SCOPED_TRACE("kill " + std::to_string(k));
      dir.Write("out/" + targetName, OldTarget);
      pid_t pid = StartT3g(args, dir.File("tmp"));
      std::this_thread::sleep_for(whole * k / Kills);
      kill(pid, signals[k % 3]);
      Wait(pid);
      EXPECT_TRUE(Names(dir.File("tmp")).empty()) << "nothing in the temporary folder";
      std::string after = test::ReadBytes(target);
      if (after != OldTarget) {
        ASSERT_GT(after.size(), 2000u);
        EXPECT_EQ(after.substr(after.size() - 2000), completeEnd) << "a complete file";
      }
      for (const std::string& name : Names(dir.File("out"))) {
        if (!before.contains(name)) {
          EXPECT_TRUE(IsWorkingFileName(name, targetName)) << name;
        }
      }
    }
    EXPECT_EQ(Wait(StartT3g(args, dir.File("tmp"))), 0);
    EXPECT_EQ(Names(dir.File("out")), before);
    EXPECT_TRUE(Names(dir.File("tmp")).empty());
  }
}

}  // namespace
}  // namespace kivo
