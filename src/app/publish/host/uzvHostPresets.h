// The host presets "hosts14.ini": one section per provider with the templates the hosting
// wizard fills its fields from, the placeholders "[ID]" and "[IDFL]", the provider list's
// names and the checked replacement of the file by a newer download.
#pragma once

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

class TDVIniFile;

// A provider's section, each key with its default when missing.
struct TZvHostPreset {
  QString Country;
  QString Ftp;
  QString Port = QStringLiteral("21");
  QString Site;
  QString Web;
  QString Login = QStringLiteral("[ID]");
  bool PassiveFtp = true;
  bool Ssl = false;
  int FtpMode = 0; // 0 FTP, 1 FTPS, 2 SFTP
  bool EncodePassword = true;
  bool UsesWebspaceName = false;
  QString Activate;
  QString Support;
  QString IServCap;
};

// "yes" or "1", in any case.
bool IsPresetYes(const QString& value);
TZvHostPreset ReadHostPreset(const TDVIniFile& ini, const QString& name);

// The providers of the file, sorted without regard to case; names holding "#" are left out.
QStringList HostProviderNames(const TDVIniFile& ini);
// "Free" for a French interface when listed, else the first name; empty without names.
QString DefaultHostProvider(const QStringList& names, const QString& uiLang);

// "[ID]" replaced by value, without regard to case.
QString ExpandIdTemplate(const QString& text, const QString& value);
// The site address: "[IDFL]" by the identifier's first character (nothing when it is empty),
// then "[ID]" by idOrWebspace.
QString ExpandSiteTemplate(const QString& text, const QString& id, const QString& idOrWebspace);
// The login of an identifier: the identifier itself when it holds "@", else the template expanded.
QString ExpandLoginTemplate(const QString& login, const QString& id);
// The text before the first "@" (all of it without one).
QString TextBeforeAt(const QString& text);

// The name the list shows: cut before " France", else before " (".
QString ProviderDisplayName(const QString& section);
// The country of a two-letter code in a countries list (one "code;name;..." a line): the
// text after the line's first ";" up to the next ";". Empty when the code is not listed.
QString CountryNameOf(const QString& countries, const QString& code);
// "Name (Country)", or the name alone without a country.
QString ProviderListText(const QString& section, const QString& countryName);

// --- the update of the presets ---
// The address the newer presets are fetched from ([Services] HostsPresetsUrl, by default the
// maker's download address); empty turns the update off.
QString HostsPresetsUrl();
// The reason a downloaded presets file is refused, empty when it is sound: it must parse
// and every FTP template must be a host name with an optional ":port" and "/folder" where
// "[ID]" may stand.
QString CheckPresetsContent(const QByteArray& content);
// True when the download differs in content from the local file (or there is none).
bool PresetsDiffer(const QByteArray& download, const QString& localFile);
// Checks the download and writes it atomically as it was received; the reason it was refused
// or could not be written, empty on success.
QString InstallPresets(const QByteArray& content, const QString& fileName);
