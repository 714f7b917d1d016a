// Test entry point for tests that run the embedded browser (on an X display: tests/common/with-display.sh).
#include <QtWidgets/QApplication>

#include <gtest/gtest.h>

#include "zvTestSupport.h"

#include <unistd.h>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zvtest::InitEnvironment();
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  QApplication app(argc, argv);
  return zvtest::RunAllTests();
}
