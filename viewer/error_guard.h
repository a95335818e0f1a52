#pragma once
// The one error guard of the viewer: an error raised by an event handler or a command is shown
// in the standard error box with its text, and the program goes on; memory running out too,
// with the state as far as the handler got.

#include <exception>
#include <new>

#include "viewer/user_interface.h"

namespace kivo {

template <typename Body>
void ShowingErrors(UserInterface& ui, Body&& body) {
  try {
    body();
  } catch (const std::bad_alloc&) {
    ui.ShowError("out of memory");
  } catch (const std::exception& error) {
    ui.ShowError(error.what());
  }
}

}  // namespace kivo
