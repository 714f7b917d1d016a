#include "fzvMainForm.h"
#include "sDVHTMLUtils.h"
#include "uzvApplication.h"
#include "uzvAppServices.h"
#include "uzvCaptchaPictures.h"
#include "uzvMediaLib.h"
#include "uzvRenderHooks.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"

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

  // How e-mail links of generated pages are protected.
  LoadEmailProtectionLevel();

  // The site check of older sites makes their captcha pictures.
  SetSiteCaptchaBuilder(BuildSiteCheckCaptcha);
  // Sites keep their pictures in the media library.
  RegisterMediaLib();
  // Sites open their theme into its work folder.
  RegisterSiteTheme();
  // Page names and design toolbars for the site model.
  RegisterRenderHooks();

  TZvMainForm mainForm;
  mainForm.show();
  return app.exec();
}
