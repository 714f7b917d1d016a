#include "fzvMainForm.h"
#include "uzvApplication.h"
#include "uzvAppServices.h"
#include "uzvCaptchaPictures.h"
#include "uzvSiteServices.h"

#include <unistd.h>

int main(int argc, char* argv[]) {
  // The browser's sandbox cannot start for the super-user (containers, live systems).
  if (geteuid() == 0 && qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
    qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  TZvApplication app(argc, argv);
  QCoreApplication::setOrganizationName(QStringLiteral("Zarvo"));
  QCoreApplication::setApplicationName(QStringLiteral("Zarvo"));
  QCoreApplication::setApplicationVersion(ZvVersionString());
  if (!ZvStartup()) return 1;

  // The site check of older sites makes their captcha pictures.
  SetSiteCaptchaBuilder(BuildSiteCheckCaptcha);

  TZvMainForm mainForm;
  mainForm.show();
  return app.exec();
}
