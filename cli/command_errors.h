#pragma once
// The errors of the t3g commands. Both end the command with ExitStatus::NotDone; the runner
// prints the text after the command's name ("t3g save: no output given").

#include "scene/error.h"

namespace kivo::cli {

// Arguments that make no job ("--rotate-x wants an angle in radians, not '1,5'"): the runner
// adds where to read how the command is used ("(see t3g save --help)").
class UsageError : public Error {
 public:
  using Error::Error;
};

// A job the command refuses or cannot finish for a reason of its own (no OpenGL, an input too
// large for a thumbnail, an operation that would overflow).
class CommandError : public Error {
 public:
  using Error::Error;
};

}  // namespace kivo::cli
