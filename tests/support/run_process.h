#pragma once
// Runs a program with arguments (no shell) and collects its exit status and output.

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

namespace kivo::test {

struct ProcessResult {
  int status = -1;  // exit status, or -1 when it did not exit normally
  std::string out;
  std::string err;
};

inline ProcessResult RunProcess(const std::vector<std::string>& argv) {
  TempDir dir;
  std::string outFile = dir.File("out"), errFile = dir.File("err");
  pid_t pid = fork();
  if (pid == 0) {
    int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execv(args[0], args.data());
    _exit(127);
  }
  int wstatus = 0;
  waitpid(pid, &wstatus, 0);
  ProcessResult result;
  result.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : -1;
  result.out = ReadBytes(outFile);
  result.err = ReadBytes(errFile);
  return result;
}

// Runs the t3g tool with the given arguments.
inline ProcessResult RunT3g(std::vector<std::string> args) {
  args.insert(args.begin(), KIVO_T3G_TOOL);
  return RunProcess(args);
}

}  // namespace kivo::test
