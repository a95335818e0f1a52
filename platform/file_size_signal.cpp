// The process-wide disposition of SIGXFSZ (platform/file_size_signal.h).

#include "platform/file_size_signal.h"

#include <csignal>

namespace kivo {

void IgnoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace kivo
