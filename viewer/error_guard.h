#pragma once
// The one error guard of the viewer: an error raised by an event handler or a command is shown
// in the standard error box with its text, and the program goes on; memory running out too,
// with the state as far as the handler got. This is where a kivo::Error (scene/error.h) becomes
// a box; below it errors are only thrown and passed on.

#include <exception>
#include <new>

#include "scene/error.h"
#include "viewer/user_interface.h"

namespace kivo {

// Runs the body; returns true when it ended without an error, false when one was shown.
template <typename Body>
bool ShowingErrors(UserInterface& ui, Body&& body) {
  try {
    body();
    return true;
  } catch (const Error& error) {
    ui.ShowError(error.what());
  } catch (const std::bad_alloc&) {
    ui.ShowError("out of memory");
  } catch (const std::exception& error) {
    // Not ours but a library's (a thread that could not start): its text is all there is.
    ui.ShowError(error.what());
  }
  return false;
}

}  // namespace kivo
