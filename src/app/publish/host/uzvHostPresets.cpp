/*
 * Turns the provider sections of a presets file into values for the wizard's fields, and replaces
 * that file by a download once it has been checked. HostProviderNames and DefaultHostProvider
 * choose a section, ReadHostPreset reads it, and the Expand functions put the user's identifier
 * into its templates. For an update, PresetsDiffer compares the contents, and InstallPresets runs
 * CheckPresetsContent before it touches the existing file. The checking and installing functions
 * return their fault as text, empty on success.
 */
#include "uzvHostPresets.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>
#include <QtCore/QSaveFile>
#include <QtCore/QTemporaryDir>

#include <algorithm>

#include "sDVIniFile.h"
#include "uzvServiceLinks.h"

bool IsPresetYes(const QString& value) {
  const QString v = value.trimmed();
  // Everything else counts as no, including "true" and an empty value.
  return v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0 || v == QLatin1String("1");
}

TZvHostPreset ReadHostPreset(const TDVIniFile& ini, const QString& name) {
  TZvHostPreset p;
  const auto read = [&](const char* key, const QString& def) {
    return ini.ReadString(name, QLatin1String(key), def);
  };
  p.Country = read("COUNTRY", QString());
  p.Ftp = read("FTP", QString());
  // The member's initial value serves as the default here and for Login, so these defaults are
  // kept in one place, the struct.
  p.Port = read("PORT", p.Port);
  p.Site = read("SITE", QString());
  p.Web = read("WEB", QString());
  p.Login = read("LOGIN", p.Login);
  // Unlike the other switches this one is read as a number: 0 turns passive mode off, and a
  // missing key leaves it on.
  p.PassiveFtp = ini.ReadInteger(name, QStringLiteral("PASSIVEFTP"), 1) != 0;
  p.Ssl = IsPresetYes(read("SSL", QString()));
  const QString mode = read("FTPMODE", QString()).trimmed();
  // A missing or unknown mode falls back to 0, plain FTP.
  p.FtpMode = mode.compare(QLatin1String("ftps"), Qt::CaseInsensitive) == 0   ? 1
              : mode.compare(QLatin1String("sftp"), Qt::CaseInsensitive) == 0 ? 2
                                                                                : 0;
  p.EncodePassword = IsPresetYes(read("ENCODEPWD", QStringLiteral("1")));
  p.UsesWebspaceName = IsPresetYes(read("SUBDOMAIN", QStringLiteral("no")));
  p.Activate = read("ACTIVATE", QString());
  p.Support = read("SUPPORT", QString());
  p.IServCap = read("ISERVCAP", QString());
  return p;
}

QStringList HostProviderNames(const TDVIniFile& ini) {
  QStringList names = ini.ReadSections();
  names.erase(std::remove_if(names.begin(), names.end(),
                             [](const QString& n) {
                               return n.contains(QLatin1Char('#'));
                             }),
              names.end());
  std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
  });
  return names;
}

QString DefaultHostProvider(const QStringList& names, const QString& uiLang) {
  if (names.isEmpty()) return {};
  // The name must be listed exactly as "Free"; otherwise the first name is taken, which is the
  // alphabetically first when the list comes from HostProviderNames.
  if (uiLang.compare(QLatin1String("fr"), Qt::CaseInsensitive) == 0 && names.contains(QLatin1String("Free")))
    return QStringLiteral("Free");
  return names.first();
}

QString ExpandIdTemplate(const QString& text, const QString& value) {
  QString s = text;
  s.replace(QStringLiteral("[ID]"), value, Qt::CaseInsensitive);
  return s;
}

QString ExpandSiteTemplate(const QString& text, const QString& id, const QString& idOrWebspace) {
  QString s = text;
  // The letter comes from id even when a webspace name replaces "[ID]": "[IDFL]/[ID]" with the
  // identifier "abc" and the webspace "shop" gives "a/shop".
  s.replace(QStringLiteral("[IDFL]"), id.left(1), Qt::CaseInsensitive);
  return ExpandIdTemplate(s, idOrWebspace);
}

QString ExpandLoginTemplate(const QString& login, const QString& id) {
  return id.contains(QLatin1Char('@')) ? id : ExpandIdTemplate(login, id);
}

QString TextBeforeAt(const QString& text) {
  const qsizetype at = text.indexOf(QLatin1Char('@'));
  return at < 0 ? text : text.left(at);
}

QString ProviderDisplayName(const QString& section) {
  // " France" is tried first, so "Alpha France (pro)" becomes "Alpha"; the bracket only counts
  // without it.
  qsizetype cut = section.indexOf(QLatin1String(" France"));
  if (cut < 0) cut = section.indexOf(QLatin1String(" ("));
  return cut < 0 ? section : section.left(cut);
}

QString CountryNameOf(const QString& countries, const QString& code) {
  if (code.trimmed().isEmpty()) return {};
  // With the ";" included only a whole code matches: "F" does not find the line "FR;France;33",
  // while "fr" does and gives "France".
  const QString prefix = code.trimmed() + QLatin1Char(';');
  // "\r\n" stands first in the pattern so that a Windows line end is taken as one break.
  const QStringList lines = countries.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  for (const QString& line : lines) {
    if (!line.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString rest = line.mid(prefix.size());
    const qsizetype end = rest.indexOf(QLatin1Char(';'));
    return (end < 0 ? rest : rest.left(end)).trimmed();
  }
  return {};
}

QString ProviderListText(const QString& section, const QString& countryName) {
  const QString name = ProviderDisplayName(section);
  return countryName.isEmpty() ? name : name + QStringLiteral(" (") + countryName + QLatin1Char(')');
}

QString HostsPresetsUrl() {
  return SettingsIni()
      .ReadString(QStringLiteral("Services"), QStringLiteral("HostsPresetsUrl"),
                  MakerSiteBase() + QStringLiteral("download/hosts14.ini"))
      .trimmed();
}

QString CheckPresetsContent(const QByteArray& content) {
  if (content.trimmed().isEmpty()) return QStringLiteral("The file is empty.");
  // The ini reader is given a file name, so the bytes go through a temporary file; the folder is
  // deleted when dir goes out of scope.
  QTemporaryDir dir;
  if (!dir.isValid()) return QStringLiteral("No temporary folder.");
  const QString file = dir.filePath(QStringLiteral("hosts.ini"));
  {
    // The inner block closes f, which flushes the bytes to disk before the ini reader opens the
    // file.
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || f.write(content) != content.size()) return QStringLiteral("No temporary file.");
  }
  const TDVIniFile ini(file);
  const QStringList sections = ini.ReadSections();
  if (sections.isEmpty()) return QStringLiteral("The file holds no host.");
  // A host name (labels of letters, digits and "-"), an optional port and an optional folder.
  static const QRegularExpression server(
      QStringLiteral("^[A-Za-z0-9](?:[A-Za-z0-9.-]*[A-Za-z0-9])?(?::[0-9]{1,5})?(?:/[A-Za-z0-9._~/-]*)?$"));
  for (const QString& s : sections) {
    const QString ftp = ini.ReadString(s, QStringLiteral("FTP"), QString());
    // A section without a server is accepted.
    if (ftp.isEmpty()) continue;
    if (!server.match(ExpandIdTemplate(ftp, QStringLiteral("id"))).hasMatch())
      return QStringLiteral("The server of \"%1\" is not a host name: %2").arg(s, ftp);
  }
  return {};
}

bool PresetsDiffer(const QByteArray& download, const QString& localFile) {
  QFile f(localFile);
  // A local file that is missing or cannot be read counts as different, so the download is not
  // held back.
  if (!f.open(QIODevice::ReadOnly)) return true;
  QCryptographicHash local(QCryptographicHash::Sha256);
  if (!local.addData(&f)) return true;
  // The raw bytes are compared, so even changed line ends count as a difference.
  return local.result() != QCryptographicHash::hash(download, QCryptographicHash::Sha256);
}

QString InstallPresets(const QByteArray& content, const QString& fileName) {
  const QString fault = CheckPresetsContent(content);
  if (!fault.isEmpty()) return fault;
  // The result is not tested here; without the folder the open below fails and reports it.
  QDir().mkpath(QFileInfo(fileName).absolutePath());
  // QSaveFile writes to a temporary file and replaces the target only in commit, so a failed or
  // short write leaves the previous presets in place.
  QSaveFile out(fileName);
  if (!out.open(QIODevice::WriteOnly) || out.write(content) != content.size() || !out.commit())
    return QStringLiteral("The file could not be written: ") + fileName;
  return {};
}
