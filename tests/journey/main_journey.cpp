// The journey's entry point: the program as a new user starts it, with an empty home folder.
// HOME, the XDG folders and the temporary folder point into the run's own folder
// (zvtest::InitEnvironment) before the application object reads them; the browser's address
// schemes are registered as the program registers them.
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "uzvAppServices.h"
#include "uzvApplication.h"
#include "zvJourney.h"
#include "zvTestSupport.h"

QString zvjourney::Root() { return zvtest::RunFolder(); }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // ZV_JOURNEY_KEEP keeps the run's folder (its home, sites and publish folders) for a look.
  if (!qEnvironmentVariableIsEmpty("ZV_JOURNEY_KEEP")) qputenv("ZV_TEST_KEEP", "1");
  zvtest::InitEnvironment();
  if (geteuid() == 0) qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");

  QCoreApplication::setOrganizationName(QStringLiteral("Zarvo"));
  QCoreApplication::setApplicationName(QStringLiteral("Zarvo"));
  QCoreApplication::setApplicationVersion(ZvVersionString());
  RegisterBrowserSchemes();
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  int code = 0;
  {
    TZvApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    code = zvtest::RunAllTests();
  }
  return code;
}
