#pragma once
// The main window's file dialogs: preset name and filters.

#include "viewer/user_interface.h"

namespace kivo {

// OpenDialog1: start-up, open and merge.
inline FileChoice OpenDialog1() { return {"*.t3g", {{"*.t3g", "*.t3g"}, {"Все", "*.*"}}}; }
// SaveDialog1: saving the scene as T3G.
inline FileChoice SaveDialog1() { return {"*.T3G", {{"*.t3g", "*.t3g"}, {"*.*", "*.*"}}}; }
// SaveDialog2: the VRML export.
inline FileChoice SaveDialog2() { return {"*.WRL", {{"*.WRL", "*.WRL"}, {"*.*", "*.*"}}}; }

}  // namespace kivo
