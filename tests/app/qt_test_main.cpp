// GoogleTest's main with one QApplication for the whole run. Listing the tests (at build time,
// where there may be no display) needs no application.
#include <memory>

#include <QApplication>

#include <gtest/gtest.h>

#include "app/program.h"
#include "tests/support/keep_gl_drivers_loaded.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (testing::GTEST_FLAG(list_tests)) return RUN_ALL_TESTS();
  auto app = std::make_unique<QApplication>(argc, argv);
  kivo::UseViewerFont();
  const int status = RUN_ALL_TESTS();
  kivo::test::KeepGlDriversLoaded();
  return status;
}
