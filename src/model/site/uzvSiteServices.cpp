#include "uzvSiteServices.h"

#include "sDVGettext.h"
#include "uzvDirectories.h"

#include <QtCore/QLocale>
#include <QtCore/QSaveFile>

#include "sDVIniFile.h"
#include "uzvAppServices.h"
#include "uzvSite.h"

namespace {
TZvSiteThemeFactory gThemeFactory;
TZvSiteMediaLibFactory gMediaLibFactory;
IZvSiteServiceFiles* gServiceFiles = nullptr;
IZvSiteHost* gHost = nullptr;
TZvCaptchaBuilder gCaptchaBuilder;
} // namespace

void SetSiteThemeFactory(TZvSiteThemeFactory factory) { gThemeFactory = std::move(factory); }
void SetSiteMediaLibFactory(TZvSiteMediaLibFactory factory) { gMediaLibFactory = std::move(factory); }
void SetSiteServiceFiles(IZvSiteServiceFiles* services) { gServiceFiles = services; }
void SetSiteHost(IZvSiteHost* host) { gHost = host; }
void SetSiteCaptchaBuilder(TZvCaptchaBuilder builder) { gCaptchaBuilder = std::move(builder); }

void BuildSiteCaptcha(TZvSite& site, const QString& folder) {
  if (gCaptchaBuilder) gCaptchaBuilder(site, folder);
}

std::unique_ptr<IZvSiteTheme> CreateSiteTheme(TZvSite& site) {
  if (gThemeFactory) return gThemeFactory(site);
  return std::make_unique<TZvPlainSiteTheme>();
}

std::unique_ptr<IZvSiteMediaLib> CreateSiteMediaLib(TZvSite& site, const QString& mlFilename,
                                                    const QString& mlDir) {
  if (gMediaLibFactory) return gMediaLibFactory(site, mlFilename, mlDir);
  return std::make_unique<TZvPlainSiteMediaLib>();
}

IZvSiteServiceFiles& SiteServiceFiles() {
  static TZvPlainSiteServiceFiles plain;
  return gServiceFiles ? *gServiceFiles : plain;
}

IZvSiteHost& SiteHost() {
  static TZvPlainSiteHost plain;
  return gHost ? *gHost : plain;
}

// --- plain service files ---

void TZvPlainSiteServiceFiles::LoadUsers(TZvSite& site) {
  site.FUsers.clear();
  QFile f(site.DirData() + QStringLiteral("useraccounts.ini"));
  if (f.open(QIODevice::ReadOnly)) {
    const QString text = QString::fromUtf8(f.readAll());
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      const QString l = line.trimmed();
      if (!l.isEmpty()) site.FUsers.append(l);
    }
  }
  site.FUsersLoaded = true;
}

void TZvPlainSiteServiceFiles::SaveUsers(TZvSite& site) {
  const QString fileName = site.DirData() + QStringLiteral("useraccounts.ini");
  if (site.FUsers.isEmpty()) {
    QFile::remove(fileName);
  } else {
    QSaveFile f(fileName);
    const QByteArray bytes = (site.FUsers.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8();
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit()) {
      AppServices().Log(QStringLiteral("Cannot write %1: %2").arg(fileName, f.errorString()));
      return;
    }
  }
  site.FUsersModified = false;
}

void TZvPlainSiteServiceFiles::LoadContacts(TZvSite& site) {
  if (site.FxmlContacts) return;
  const QString fileName = site.DirData() + QStringLiteral("contacts.xml");
  try {
    site.FxmlContacts = std::make_unique<TXMLParser>(fileName, TDVEncoding::UTF8, false);
  } catch (const EXMLError& e) {
    AppServices().Log(e.Message());
    site.FxmlContacts = std::make_unique<TXMLParser>();
    site.FxmlContacts->SetXMLFileName(fileName);
  }
}

void TZvPlainSiteServiceFiles::SaveContacts(TZvSite& site) {
  if (!site.FxmlContacts || !site.FContactsModified) return;
  if (site.FxmlContacts->DoSave()) site.FContactsModified = false;
  else AppServices().Log(QStringLiteral("Cannot write %1").arg(site.FxmlContacts->XMLFileName()));
}

// --- plain host ---

void TZvPlainSiteHost::ShowStartupBlockedMessage() { ::ShowStartupBlockedMessage(); }

QString TZvPlainSiteHost::UILangCode() const { return GetUILangCode(); }
