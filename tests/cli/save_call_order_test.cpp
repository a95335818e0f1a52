// The order of a real save's system calls, as strace sees them: the working file is written,
// then flushed, and only then given a name and renamed over the target, whose folder is flushed
// last. A save that named its file before the flush could leave an empty or short target after a
// power cut, which no other test would notice.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/run_process.h"
#include "tests/support/temp_dir.h"

namespace kivo {
namespace {

struct Call {
  std::string name;  // the system call
  std::string args;  // what strace shows between its parentheses
  std::string result;
};

std::vector<Call> ReadTrace(const std::string& log) {
  static const std::regex line(R"(^\d+\s+(\w+)\((.*)\)\s+=\s+(-?\w+).*$)");
  std::vector<Call> calls;
  std::istringstream in(log);
  for (std::string text; std::getline(in, text);) {
    std::smatch m;
    if (std::regex_match(text, m, line)) calls.push_back({m[1], m[2], m[3]});
  }
  return calls;
}

// The first argument, a descriptor for the calls on one.
std::string FirstArgument(const Call& call) { return call.args.substr(0, call.args.find(',')); }

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(T3gSaveCalls, TheWorkingFileIsFlushedBeforeItIsNamedAndRenamed) {
  for (bool replacing : {false, true}) {
    SCOPED_TRACE(replacing ? "replacing a file" : "a new file");
    test::TempDir dir;
    const std::string source =
        dir.Write("cube.t3g", test::ReadBytes(test::ExamplePath("cube.t3g")));
    const std::string target = dir.File("out.t3g");
    if (replacing) dir.Write("out.t3g", "old\r\n");
    const std::string log = dir.File("trace");
    test::ProcessResult r = test::RunProcess(
        // A leak checker stops the process's threads with ptrace at exit, which a traced
        // process cannot: the sanitizer build's leak check is left to the other tests.
        {"/usr/bin/strace", "-f", "-qq", "-o", log, "-E", "ASAN_OPTIONS=detect_leaks=0", "-e",
         "trace=openat,write,pwrite64,writev,fsync,fdatasync,linkat,renameat,renameat2,rename",
         KIVO_T3G_TOOL, "save", "-o", target, source});
    if (r.status != 0 && Contains(r.err, "ptrace")) GTEST_SKIP() << "no tracing here: " << r.err;
    ASSERT_EQ(r.status, 0) << r.err;
    const std::vector<Call> calls = ReadTrace(test::ReadBytes(log));

    // The working file: unnamed in the target's folder, or named after the target.
    std::string working;
    std::size_t opened = 0;
    for (std::size_t i = 0; i < calls.size() && working.empty(); ++i) {
      const Call& c = calls[i];
      if (c.name == "openat" &&
          (Contains(c.args, "O_TMPFILE") ||
           (Contains(c.args, ".out.t3g.kivo-") && Contains(c.args, "O_CREAT")))) {
        working = c.result;
        opened = i;
      }
    }
    ASSERT_FALSE(working.empty()) << "no working file opened";
    std::size_t lastWrite = 0, flushed = 0, named = 0, renamed = 0, folderFlushed = 0;
    std::string folder;
    for (std::size_t i = opened + 1; i < calls.size(); ++i) {
      const Call& c = calls[i];
      const bool onWorking = FirstArgument(c) == working;
      if (onWorking && (c.name == "write" || c.name == "pwrite64" || c.name == "writev"))
        lastWrite = i;
      if (onWorking && (c.name == "fsync" || c.name == "fdatasync") && flushed == 0) flushed = i;
      if (named == 0 && ((c.name == "linkat" && onWorking) ||
                         (c.name != "linkat" && Contains(c.args, ".out.t3g.kivo-") &&
                          Contains(c.args, "\"out.t3g\"") && c.name.find("rename") == 0)))
        named = i;
      if (c.name.find("rename") == 0 && Contains(c.args, "\"out.t3g\"") && c.result == "0") {
        renamed = i;
        folder = FirstArgument(c);
      }
      if (renamed != 0 && i > renamed && c.name == "fsync" && FirstArgument(c) == folder)
        folderFlushed = i;
    }
    EXPECT_GT(lastWrite, 0u) << "the working file was not written";
    EXPECT_GT(flushed, lastWrite) << "the working file was not flushed after its last write";
    EXPECT_GT(named, flushed) << "the working file was named before it was flushed";
    EXPECT_GE(renamed, named) << "the target was renamed before the file had a name";
    EXPECT_GT(folderFlushed, renamed) << "the folder was not flushed after the rename";
    EXPECT_EQ(test::ReadBytes(target).find("old"), std::string::npos);
  }
}

}  // namespace
}  // namespace kivo
