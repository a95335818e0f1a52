#pragma once
// A write beyond the file size limit (ulimit -f) fails instead of ending the program.

namespace kivo {

// Ignores SIGXFSZ for the process, so that a write past the limit fails with EFBIG ("File too
// large") and the save reports it and removes its working file, instead of the signal killing
// the program without a word. Called once at program start.
void IgnoreFileSizeSignal();

}  // namespace kivo
