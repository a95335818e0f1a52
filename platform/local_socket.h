#pragma once
// Whether a program listens on a local (Unix domain) socket.

#include <string>

namespace kivo {

// True when a connection to the socket at that path is accepted; a path too long for a socket
// address, or one nobody listens on, gives false.
bool LocalSocketAnswers(const std::string& path);

}  // namespace kivo
