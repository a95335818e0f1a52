#pragma once
// Whether the viewer can open its window where it was started, asked before Qt is: where it
// cannot, Qt aborts ("This application failed to start ... Reinstalling the application may fix
// this problem") or crashes in its OpenGL widget, words that tell a user neither what is missing
// nor what to do.

#include <optional>
#include <string>

namespace kivo {

// One line saying what is missing and what to do (for pictures without a window: `t3g render`),
// or nothing when a window can be opened as far as can be told beforehand: the platform asked
// for (-platform, else QT_QPA_PLATFORM, else the X display or the Wayland compositor there is)
// shows windows, its plugin is installed, its display or compositor answers, and OpenGL is not
// switched off. argv as main receives it.
std::optional<std::string> WhyNoWindow(int argc, const char* const* argv);

}  // namespace kivo
