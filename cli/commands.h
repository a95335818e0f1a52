#pragma once
// The subcommands of the t3g tool. Each takes the arguments after its own name and returns the
// process's exit status.

#include <string>
#include <vector>

namespace kivo::cli {

using Arguments = std::vector<std::string>;

int RunInfo(const Arguments& args);
int RunSave(const Arguments& args);
int RunRender(const Arguments& args);
int RunVrml(const Arguments& args);

}  // namespace kivo::cli
