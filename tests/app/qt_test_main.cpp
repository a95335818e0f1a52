// GoogleTest's main with one QApplication for the whole run. Listing the tests (at build time,
// where there may be no display) needs no application.
#include <memory>

#include <QApplication>

#include <gtest/gtest.h>

#include "app/program.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QApplication> app;
  if (!testing::GTEST_FLAG(list_tests)) {
    app = std::make_unique<QApplication>(argc, argv);
    kivo::UseViewerFont();
  }
  return RUN_ALL_TESTS();
}
