// The process-wide disposition of SIGXFSZ (scene/file_size_signal.h).

#include "scene/file_size_signal.h"

#include <csignal>

namespace kivo {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace kivo
