// Test entry point with a QCoreApplication, which some Qt classes need.
#include <QtCore/QCoreApplication>

#include <gtest/gtest.h>

#include "zvTestSupport.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zvtest::InitEnvironment();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QCoreApplication app(argc, argv);
  return zvtest::RunAllTests();
}
