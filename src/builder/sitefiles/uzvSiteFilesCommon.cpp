/*
 * Small helpers for addresses, language codes, file names and output files. The two file helpers
 * turn a failure into an EDVFileError, so callers have no result to check.
 */
#include "uzvSiteFilesCommon.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>

#include "sDVFiles.h"
#include "uzvSite.h"

namespace zvsitefiles {

QString SiteFolderURL(const TZvSite& site) {
  QString url = site.GetAbsoluteURL();
  if (!url.isEmpty() && !url.endsWith(QLatin1Char('/'))) url += QLatin1Char('/');
  return url;
}

QStringList BuiltLanguageCodes(const TZvSite& site) {
  QStringList langs{site.GetSiteISO639Code()};
  // The main language is in the list even when there are no sub-languages, so it is never empty.
  if (!site.GetSiteIsMultilingual() || !site.XMLData()) return langs;
  if (const TXMLTag* list = site.XMLData()->FindTag(QStringLiteral("site.multilingual.languages")))
    for (const TXMLTag* lang : list->Children())
      if (lang->ReadString(QStringLiteral("disabled"), QString()) != QLatin1String("1")) langs << lang->Name();
  return langs;
}

QString InsertLangSuffix(const QString& name, const QString& code) {
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  const qsizetype slash = name.lastIndexOf(QLatin1Char('/'));
  const QString suffix = QLatin1Char('-') + code;
  // A dot before the last slash belongs to a folder: with "de", "a.b/page" becomes "a.b/page-de",
  // while "a/page.html" becomes "a/page-de.html".
  if (dot < 0 || dot < slash) return name + suffix;
  return name.left(dot) + suffix + name.mid(dot);
}

void WriteOutputFile(const QString& fileName, const QString& text) {
  if (!SaveTextFile(fileName, text, TDVEncoding::UTF8, false))
    throw EDVFileError(QStringLiteral("Cannot write %1").arg(QDir::toNativeSeparators(fileName)));
}

void RemoveOutputFile(const QString& fileName) {
  // exists() follows links and is false for one whose target is gone, so links are tested
  // separately.
  if (!QFileInfo::exists(fileName) && !QFileInfo(fileName).isSymLink()) return;
  if (!QFile::remove(fileName))
    throw EDVFileError(QStringLiteral("Cannot delete %1").arg(QDir::toNativeSeparators(fileName)));
}

} // namespace zvsitefiles
