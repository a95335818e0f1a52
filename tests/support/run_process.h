#pragma once
// Runs a program, or the t3g tool, with arguments (no shell) and collects its exit status and
// output: the child-process runner of tests/support/limited_process.h without limits.

#include <string>
#include <vector>

#include "tests/support/limited_process.h"

namespace kivo::test {

using ProcessResult = ChildResult;

inline ProcessResult RunProcess(const std::vector<std::string>& argv) { return RunProgram(argv); }

// Runs the t3g tool with the given arguments.
inline ProcessResult RunT3g(std::vector<std::string> args) {
  args.insert(args.begin(), KIVO_T3G_TOOL);
  return RunProgram(args);
}

}  // namespace kivo::test
