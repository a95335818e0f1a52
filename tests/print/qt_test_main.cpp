// The print tests need a QApplication: fonts, printers and widgets. Listing the tests needs
// none, so the build can discover them without a display; without one the tests draw offscreen.
#include <gtest/gtest.h>
#include <QApplication>

#include "tests/support/keep_gl_drivers_loaded.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  QApplication app(argc, argv);
  const int status = RUN_ALL_TESTS();
  kivo::test::KeepGlDriversLoaded();  // the main window draws with the display's GL
  return status;
}
