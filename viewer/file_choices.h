#pragma once
// The main window's file dialogs: preset name and filters.

#include "viewer/user_interface.h"

namespace kivo {

// The model to read: at start-up, open and merge.
inline FileChoice ModelFileToOpen() { return {"*.t3g", {{"*.t3g", "*.t3g"}, {"Все", "*.*"}}}; }
// Saving the scene as T3G.
inline FileChoice ModelFileToSave() { return {"*.T3G", {{"*.t3g", "*.t3g"}, {"*.*", "*.*"}}}; }
// The VRML export's world.
inline FileChoice VrmlFileToExport() { return {"*.WRL", {{"*.WRL", "*.WRL"}, {"*.*", "*.*"}}}; }

}  // namespace kivo
