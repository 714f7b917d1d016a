/*
 * Works out three values shared by the shop's scripts and pages: a salted MD5 of a text, a short
 * site identifier and the suffix of a date-picker locale file. No state is kept here, and only the
 * suffix depends on files on disk.
 */
#include "uzvShopScriptValues.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QFileInfo>

#include "sDVLocale.h"
#include "uzvFolders.h"
#include "uzvSite.h"

QString SaltedCodeHash(const QString& AText, bool AUpper, const QString& ASalt) {
  const QString text = ASalt + (AUpper ? AText.toUpper() : AText);
  return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Md5).toHex());
}

QString GetSC_UID(TZvSite& site) { return site.GetUniqueID().right(4); }

QString DatePickerLangExt(const TZvSite& site) {
  const QString lang = site.FML_LangISO639;
  if (lang.isEmpty()) return QString();
  const QString country =
      lang == site.GetSiteISO639Code() ? GetLocaleCountryCode(site.GetSiteLCID()) : site.FML_CountryCode;
  const QString base = ScriptsDir() + QStringLiteral("jquery/ui/locales/jquery.ui.datepicker-");
  // The more specific file wins: "fr" with "CH" gives "fr-CH" if that file exists, otherwise plain
  // "fr" is tried.
  if (!country.isEmpty() && QFileInfo(base + lang + u'-' + country + QStringLiteral(".js")).isFile())
    return lang + u'-' + country;
  if (QFileInfo(base + lang + QStringLiteral(".js")).isFile()) return lang;
  return QString();
}
