#pragma once
// Where the running program's own file is, for the data it ships beside it.

#include <string>

namespace kivo {

// The folder of the running program's executable (links resolved), or empty when the system
// does not say.
std::string ProgramFolder();

}  // namespace kivo
