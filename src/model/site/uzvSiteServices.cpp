#include "uzvSiteServices.h"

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

void ReportUnreadableCompanionFile(TZvSite& site, const QString& fileName, const QString& reason) {
  if (!site.FUnreadableFiles.contains(fileName)) site.FUnreadableFiles << fileName;
  const QString message =
      QStringLiteral("The file \"%1\" of the site cannot be read (%2). What could be read is shown; the "
                     "file itself is left as it is and is not saved over.")
          .arg(QDir::toNativeSeparators(fileName), reason);
  AppServices().Log(message);
  AppServices().MessageBox(message, TZvMsgKind::Warning, mbOK, mbOK);
}

void TZvPlainSiteServiceFiles::LoadUsers(TZvSite& site) {
  site.FUsers.clear();
  const QString fileName = site.DirData() + QStringLiteral("useraccounts.ini");
  QFile f(fileName);
  if (f.open(QIODevice::ReadOnly)) {
    const QByteArray bytes = f.readAll();
    // Written in UTF-8 here, in the ANSI code page by the conversion of older sites.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    QString text = utf8(bytes);
    if (utf8.hasError()) text = AnsiToUnicode(bytes);
    for (const QString& line : text.split(QLatin1Char('\n'))) {
      const QString l = line.trimmed();
      if (!l.isEmpty()) site.FUsers.append(l);
    }
  } else if (QFileInfo::exists(fileName)) {
    ReportUnreadableCompanionFile(site, fileName, f.errorString());
  }
  site.FUsersLoaded = true;
}

void TZvPlainSiteServiceFiles::SaveUsers(TZvSite& site) {
  const QString fileName = site.DirData() + QStringLiteral("useraccounts.ini");
  if (site.FUnreadableFiles.contains(fileName)) {
    AppServices().Log(QStringLiteral("Not saved over the unreadable %1").arg(fileName));
    return;
  }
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
    // What could be read is kept in memory, bound to no file: the damaged file stays.
    site.FxmlContacts = std::make_unique<TXMLParser>();
    try {
      site.FxmlContacts->Parse(LoadTextFile(fileName, TDVEncoding::UTF8));
    } catch (const EDVFileError&) {
    }
    ReportUnreadableCompanionFile(site, fileName, e.Message());
  }
}

void TZvPlainSiteServiceFiles::SaveContacts(TZvSite& site) {
  if (!site.FxmlContacts || !site.FContactsModified) return;
  const QString fileName = site.DirData() + QStringLiteral("contacts.xml");
  if (site.FUnreadableFiles.contains(fileName)) {
    AppServices().Log(QStringLiteral("Not saved over the unreadable %1").arg(fileName));
    return;
  }
  if (site.FxmlContacts->DoSave()) site.FContactsModified = false;
  else AppServices().Log(QStringLiteral("Cannot write %1").arg(site.FxmlContacts->XMLFileName()));
}

// --- plain host ---

void TZvPlainSiteHost::ShowStartupBlockedMessage() {
  const QString message = QStringLiteral(
      "Zarvo cannot create its folders. Security software or the permissions of your account "
      "may be blocking it.");
  AppServices().Log(message);
  AppServices().MessageBox(message, TZvMsgKind::Error, mbOK, mbOK);
}

QString TZvPlainSiteHost::UILangCode() const {
  static const QStringList languages{QStringLiteral("en"), QStringLiteral("es"), QStringLiteral("fr"),
                                     QStringLiteral("pt"), QStringLiteral("it"), QStringLiteral("de")};
  // The one the user chose, else the system's when the program speaks it.
  const QString chosen = SettingsIni().ReadString(QStringLiteral("General"), QStringLiteral("Language"), QString()).trimmed().toLower();
  if (languages.contains(chosen)) return chosen;
  const QString code = QLocale::system().name().left(2);
  return languages.contains(code) ? code : QStringLiteral("en");
}
