// Test entry point with a QApplication, which some Qt classes need.
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include "zvTestSupport.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zvtest::InitEnvironment();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return zvtest::RunAllTests();
}
