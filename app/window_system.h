#pragma once
// Whether the viewer can open its window where it was started, asked before Qt is: where it
// cannot, Qt aborts ("This application failed to start ... Reinstalling the application may fix
// this problem") or crashes in its OpenGL widget, words that tell a user neither what is missing
// nor what to do.

#include <optional>
#include <string>

struct xcb_connection_t;

namespace kivo {

// The connection the check made to an X server, kept open until Qt has made its own (then it
// may go): an X server whose only client leaves resets itself and refuses, for a moment, the
// next connection, which would be Qt's.
class HeldDisplayConnection {
 public:
  HeldDisplayConnection() = default;
  explicit HeldDisplayConnection(xcb_connection_t* connection);
  HeldDisplayConnection(HeldDisplayConnection&& other) noexcept;
  HeldDisplayConnection& operator=(HeldDisplayConnection&& other) noexcept;
  HeldDisplayConnection(const HeldDisplayConnection&) = delete;
  HeldDisplayConnection& operator=(const HeldDisplayConnection&) = delete;
  ~HeldDisplayConnection();

 private:
  xcb_connection_t* connection_ = nullptr;
};

// One line saying what is missing and what to do (for pictures without a window: `t3g render`),
// or nothing when a window can be opened as far as can be told beforehand: the platform asked
// for (-platform, else QT_QPA_PLATFORM, else the X display or the Wayland compositor there is)
// shows windows, its plugin is installed, its display or compositor answers, and OpenGL is not
// switched off. argv as main receives it; `held` keeps the X connection the check made.
std::optional<std::string> WhyNoWindow(int argc, const char* const* argv,
                                       HeldDisplayConnection& held);

}  // namespace kivo
