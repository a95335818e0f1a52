#pragma once
// The display's OpenGL driver and Qt's GLX plugin are unloaded when the application ends, and the
// leak checker then cannot name the allocations they keep for the process's life. Call this after
// the tests ran, before the application ends: those libraries stay loaded, so tests/lsan.supp
// recognises their allocations as the system's own. Loads nothing that is not loaded already.

#include <dlfcn.h>

namespace kivo::test {

inline void KeepGlDriversLoaded() {
  for (const char* library :
       {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
        "/usr/lib/x86_64-linux-gnu/qt6/plugins/xcbglintegrations/libqxcb-glx-integration.so"}) {
    dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
  }
}

}  // namespace kivo::test
