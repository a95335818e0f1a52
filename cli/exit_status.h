#pragma once
// The exit statuses of t3g, as its --help states them.

namespace kivo::cli {

enum class ExitStatus : int {
  Done = 0,         // every file loaded and the command did its work
  LoadMessage = 1,  // a load message was shown; the command did its work with what loaded
  NotDone = 2,      // the command could not do its work: bad arguments, output not written
};

}  // namespace kivo::cli
