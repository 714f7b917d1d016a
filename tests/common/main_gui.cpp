// Test entry point with a QGuiApplication, which some Qt classes need.
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

#include "zvTestSupport.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zvtest::InitEnvironment();
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  return zvtest::RunAllTests();
}
