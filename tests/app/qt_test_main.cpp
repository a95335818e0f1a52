// GoogleTest's main with one QApplication for the whole run. Listing the tests (at build time,
// where there may be no display) needs no application.
#include <dlfcn.h>

#include <memory>

#include <QApplication>

#include <gtest/gtest.h>

#include "app/program.h"

namespace {

// The display's OpenGL driver and Qt's GLX plugin are unloaded when the application ends, and
// the leak checker then cannot name the allocations they keep for the process's life. Keeping
// them loaded lets tests/lsan.supp recognise those as the system's own.
void KeepGlDriversLoaded() {
  for (const char* library : {"libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                              "/usr/lib/x86_64-linux-gnu/qt6/plugins/xcbglintegrations/libqxcb-glx-integration.so"}) {
    dlopen(library, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);  // only those already loaded
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  auto app = std::make_unique<QApplication>(argc, argv);
  kivo::UseViewerFont();
  const int status = RUN_ALL_TESTS();
  KeepGlDriversLoaded();
  return status;
}
