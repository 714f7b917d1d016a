// The journey's entry point: the program as a new user starts it, with an empty home folder.
// HOME, the XDG folders and the temporary folder point into one fresh folder before the
// application object reads them; the browser's address schemes are registered as the program
// registers them.
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

#include "uzvAppServices.h"
#include "uzvApplication.h"
#include "zvJourney.h"
#include "zvTestSupport.h"

namespace {
QString gRoot;
} // namespace

QString zvjourney::Root() { return gRoot; }

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zvtest::InitEnvironment();
  QByteArray pattern = (qEnvironmentVariableIsEmpty("TMPDIR") ? QByteArray("/tmp") : qgetenv("TMPDIR")) +
                       "/zarvo-journey-XXXXXX";
  if (!::mkdtemp(pattern.data())) {
    std::perror("mkdtemp");
    return 1;
  }
  gRoot = QString::fromLocal8Bit(pattern);
  const QString home = gRoot + QStringLiteral("/home");
  for (const char* dir : {"home/.config", "home/.local/share", "home/.cache", "tmp", "run"})
    QDir().mkpath(gRoot + QLatin1Char('/') + QLatin1String(dir));
  QFile::setPermissions(gRoot + QStringLiteral("/run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("HOME", home.toLocal8Bit());
  qputenv("XDG_CONFIG_HOME", (home + QStringLiteral("/.config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", (home + QStringLiteral("/.local/share")).toLocal8Bit());
  qputenv("XDG_CACHE_HOME", (home + QStringLiteral("/.cache")).toLocal8Bit());
  qputenv("XDG_RUNTIME_DIR", (gRoot + QStringLiteral("/run")).toLocal8Bit());
  qputenv("TMPDIR", (gRoot + QStringLiteral("/tmp")).toLocal8Bit());
  qunsetenv("ZV_USER_DIR");
  qunsetenv("ZV_SITES_DIR");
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
  if (qEnvironmentVariableIsEmpty("ZV_JOURNEY_KEEP"))
    QDir(gRoot).removeRecursively();
  else
    std::printf("[journey] kept %s\n", pattern.constData());
  return code;
}
