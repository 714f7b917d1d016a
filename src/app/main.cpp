#include "fzvMainForm.h"
#include "sDVHTMLUtils.h"
#include "uzvApplication.h"
#include "uzvAppServices.h"
#include "uzvCaptchaPictures.h"
#include "uzvMediaLib.h"
#include "uzvRenderHooks.h"
#include "uzvServiceFiles.h"
#include "uzvSiteServices.h"
#include "uzvTheme.h"

#include <malloc.h>
#include <unistd.h>

int main(int argc, char* argv[]) {
  // Pictures of 50 MB and more come and go on every step of the picture editor. By default
  // the C library maps each from fresh pages and unmaps it when freed, and on virtual machines
  // the page faults of a fresh picture cost several times its processing; keep freed blocks
  // in the heap instead (up to 1 GB) and hand them out again.
  mallopt(M_MMAP_THRESHOLD, 512 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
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
  // Builds write the server-side service files.
  static TZvServiceFiles serviceFiles;
  SetSiteServiceFiles(&serviceFiles);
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
