/*
 * Keeps one program-wide slot for each subsystem above the model and gives the site either what is
 * registered there or a plain implementation. The Set functions fill the slots, and the Create
 * functions and accessors read them again at each call. Registration therefore has to come first:
 * a theme or media library that was already created keeps its kind when the slot changes later.
 */
#include "uzvSiteServices.h"

#include "sDVGettext.h"
#include "uzvDirectories.h"

#include <QtCore/QLocale>
#include <QtCore/QSaveFile>
#include <QtCore/QStringDecoder>

#include "sDVAnsi.h"
#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvSite.h"

namespace {
TZvSiteThemeFactory gThemeFactory;
TZvSiteMediaLibFactory gMediaLibFactory;
// Not owned: set it back to nullptr before the registered object is destroyed, because the
// accessor dereferences it.
IZvSiteServiceFiles* gServiceFiles = nullptr;
IZvSiteHost* gHost = nullptr;
TZvCaptchaBuilder gCaptchaBuilder;
} // namespace

void SetSiteThemeFactory(TZvSiteThemeFactory factory) { gThemeFactory = std::move(factory); }
void SetSiteMediaLibFactory(TZvSiteMediaLibFactory factory) { gMediaLibFactory = std::move(factory); }
void SetSiteServiceFiles(IZvSiteServiceFiles* services) { gServiceFiles = services; }
void SetSiteHost(IZvSiteHost* host) { gHost = host; }
void SetSiteCaptchaBuilder(TZvCaptchaBuilder builder) { gCaptchaBuilder = std::move(builder); }
bool HasSiteThemeFactory() { return bool(gThemeFactory); }
bool HasSiteMediaLibFactory() { return bool(gMediaLibFactory); }
bool HasSiteServiceFiles() { return gServiceFiles != nullptr; }
bool HasSiteHost() { return gHost != nullptr; }
bool HasSiteCaptchaBuilder() { return bool(gCaptchaBuilder); }

void BuildSiteCaptcha(TZvSite& site, const QString& folder) {
  if (gCaptchaBuilder) gCaptchaBuilder(site, folder);
}

std::unique_ptr<IZvSiteTheme> CreateSiteTheme(TZvSite& site) {
  // The factory's result is passed on as it is, even a null pointer; the plain theme covers only
  // an empty slot.
  if (gThemeFactory) return gThemeFactory(site);
  return std::make_unique<TZvPlainSiteTheme>();
}

std::unique_ptr<IZvSiteMediaLib> CreateSiteMediaLib(TZvSite& site, const QString& mlFilename,
                                                    const QString& mlDir) {
  if (gMediaLibFactory) return gMediaLibFactory(site, mlFilename, mlDir);
  return std::make_unique<TZvPlainSiteMediaLib>();
}

IZvSiteServiceFiles& SiteServiceFiles() {
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static TZvPlainSiteServiceFiles plain;
  return gServiceFiles ? *gServiceFiles : plain;
}

IZvSiteHost& SiteHost() {
  static TZvPlainSiteHost plain;
  return gHost ? *gHost : plain;
}

void ReportUnreadableCompanionFile(TZvSite& site, const QString& fileName, const QString& reason) {
  // The name is listed once, compared exactly, but the log entry and the message box come with
  // every call.
  if (!site.FUnreadableFiles.contains(fileName)) site.FUnreadableFiles << fileName;
  // Both arguments go into one arg call, so a file named "a%2.xml" keeps its "%2" instead of
  // receiving the reason there.
  const QString message =
      QStringLiteral("The file \"%1\" of the site cannot be read (%2). What could be read is shown; the "
                     "file itself is left as it is and is not saved over.")
          .arg(QDir::toNativeSeparators(fileName), reason);
  AppServices().Log(message);
  AppServices().MessageBox(message, TZvMsgKind::Warning, mbOK, mbOK);
}

// --- plain host ---

void TZvPlainSiteHost::ShowStartupBlockedMessage() { ::ShowStartupBlockedMessage(); }

QString TZvPlainSiteHost::UILangCode() const { return GetUILangCode(); }
