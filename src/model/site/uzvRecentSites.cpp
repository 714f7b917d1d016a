/*
 * Keeps the recent-sites setting in step with the disk and tells whether a site file holds topics.
 * GetRecentSites does the central work: it filters the stored entries, merges in what lies under
 * RecentSitesSearchFolder and stores the outcome, so even a plain read rewrites the setting. The
 * other list functions start from its result, and adding or removing an entry then writes a second
 * time. IsSiteFileWithoutTopics stands apart and uses no settings.
 */
#include "uzvRecentSites.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvFolders.h"

namespace {

const QString kMRU = QStringLiteral("MRU_V14");
const QString kSiteFile = QStringLiteral("site14.xml");

void WriteList(const QStringList& lines) { SettingsIni().WriteString(kGeneralSection, kMRU, lines.join(u'|')); }

}  // namespace

QString RecentSitesSearchFolder() {
  QString s = SettingsIni().ReadString(QStringLiteral("Sites Manager"), QStringLiteral("SearchPaths"), SitesDir());
  // A value of several lines (written by the site manager) names the first folder first.
  s = DecodeMultiLineValue(s);
  // Cuts at the first CR or LF: "/a\r\n/b" gives "/a", then "/a/". A leading line break leaves an
  // empty text, which turns the folder merge off.
  const qsizetype br = s.indexOf(QRegularExpression(QStringLiteral("[\r\n]")));
  if (br >= 0) s = s.left(br);
  return s.isEmpty() ? QString() : FolderWithSlash(QDir::fromNativeSeparators(s));
}

QStringList GetRecentSites() {
  QStringList result;
  const QString stored = SettingsIni().ReadString(kGeneralSection, kMRU, QString());
  for (const QString& entry : stored.split(u'|', Qt::SkipEmptyParts))
    if (QFileInfo(entry).isFile()) result.append(entry);
  const QString folder = RecentSitesSearchFolder();
  if (!folder.isEmpty()) {
    QStringList entries;
    ListFiles(folder + QStringLiteral("*.*"), &entries, faAnyFile, true, false, false);
    for (const QString& e : entries) {
      const QString c = folder + e + u'/' + kSiteFile;
      // Found sites go after the stored ones, which keeps the order of recency. Entries that are
      // plain files fail the isFile test, as nothing can lie below them.
      if (!result.contains(c, Qt::CaseSensitive) && QFileInfo(c).isFile()) result.append(c);
    }
  }
  WriteList(result);
  return result;
}

QString GetRecentSitesText() { return GetRecentSites().join(kCrLf); }

void AddRecentSite(const QString& path) {
  QStringList lines = GetRecentSites();
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines.at(i).compare(path, Qt::CaseInsensitive) == 0) {
      lines.removeAt(i);
      break;
    }
  // The path is not checked here; if no such file exists, the next read drops it.
  lines.prepend(path);
  WriteList(lines);
}

void RemoveRecentSite(const QString& path) {
  QStringList lines = GetRecentSites();
  for (qsizetype i = 0; i < lines.size(); ++i)
    if (lines.at(i).compare(path, Qt::CaseInsensitive) == 0) {
      lines.removeAt(i);
      WriteList(lines);
      return;
    }
}

QString GetLastRecentSite() {
  const QStringList lines = GetRecentSites();
  return lines.isEmpty() ? QString() : lines.first();
}

bool IsSiteFileWithoutTopics(const QString& siteFile) {
  if (siteFile.isEmpty() || !QFileInfo(siteFile).isFile()) return false;
  try {
    TXMLParser doc;
    if (!doc.Parse(LoadTextFileAuto(siteFile))) return false;
    const TXMLTag* topics = static_cast<const TXMLTag&>(doc).FindTag(QStringLiteral("site.topics"));
    // A document without a site.topics element counts as having no topic, while one that fails to
    // parse has already returned false.
    return !topics || topics->FindTags(QStringLiteral("topic")).isEmpty();
  } catch (...) {
    return false;
  }
}
