#pragma once
// A Qt key press as the key the main window acts on.

#include <QKeyEvent>

#include "viewer/navigation.h"

namespace kivo {

// Letters and digits by the physical key when the platform reports one (the native scan code),
// else by Qt's key; the other keys by Qt's key, which no layout changes.
NavKey NavKeyFromEvent(const QKeyEvent& event);

}  // namespace kivo
