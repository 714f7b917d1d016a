/*
 * Builds the lists of sites that can be offered for opening, with title, dates, preview picture
 * and backup details for each. TZvSiteList scans the subfolders of its search paths, while
 * TZvSiteMRU filters a supplied list of recent sites or the site templates. Both pass each
 * accepted file to AddSite, which has TZvSiteMeta pick the details out of the file's text by tag
 * name, without loading the site. Each Refresh empties the list and rebuilds it from disk, and
 * both constructors call it.
 */
#include "uzvSiteLists.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QRegularExpression>

#include "sDVFiles.h"
#include "sDVXmlEncoding.h"
#include "sDVFormat.h"
#include "sDVHTMLUtils.h"
#include "sDVIniFile.h"
#include "sDVUtils.h"
#include "sDVXML.h"
#include "uzvFolders.h"
#include "uzvPublicationRecord.h"
#include "uzvSiteTemplates.h"

namespace {

const QString kCurrentSiteFile = QStringLiteral("site14.xml");
const QString kImportedMarker = QStringLiteral("V14_imported.txt");

// Site files are UTF-8 (normally with a byte-order mark).
QString ReadSiteText(const QString& fileName) {
  QFile f(fileName);
  // An unreadable file reads as empty text, which leaves the details blank and doesn't stop the
  // listing.
  if (!f.open(QIODevice::ReadOnly)) return QString();
  const QByteArray data = f.readAll();
  // As the site reads it: a mark or the declaration decides, else whether the bytes are UTF-8.
  return DecodeTextFile(data, XmlFileEncoding(data, IsWellFormedUtf8File(data, TDVEncoding::UTF8)));
}

bool IsFile(const QString& path) { return QFileInfo(path).isFile(); }

// Returns the whole number between a plain opening and closing tag, or -1 when a tag is missing or
// the content isn't a number: "<month> 7 </month>" gives 7.
int PartOf(const QString& content, const char* name) {
  const QString n = QString::fromLatin1(name);
  const QString open = u'<' + n + u'>';
  const QString close = QStringLiteral("</") + n + u'>';
  const qsizetype a = content.indexOf(open);
  if (a < 0) return -1;
  const qsizetype b = content.indexOf(close, a + open.size());
  if (b < 0) return -1;
  bool ok = false;
  const int v = content.mid(a + open.size(), b - a - open.size()).trimmed().toInt(&ok);
  return ok ? v : -1;
}

}  // namespace

namespace {

QString MetaDateText(const QDateTime& value) {
  return FormatDateTime(QStringLiteral("ddddd"), value) + u' ' + FormatDateTime(QStringLiteral("tt"), value);
}

// A stored date as the site reads it from its document (a date the file lacks included).
QDateTime StoredDate(const QString& content) {
  TXMLParser doc;
  // The stored date is a run of sibling elements and may be empty, so a wrapper supplies the
  // single root that XML requires.
  if (!doc.Parse(QStringLiteral("<d>") + content + QStringLiteral("</d>")) || doc.Count() == 0)
    return TXMLTag::NullDateTime();
  return doc.Child(0)->AsDateTime();
}

}  // namespace

QString SiteMetaDateText(const QString& content) {
  if (content.isEmpty()) return QString();
  const QDate date(PartOf(content, "year"), PartOf(content, "month"), PartOf(content, "day"));
  const QTime time(PartOf(content, "hour"), PartOf(content, "minute"), PartOf(content, "second"));
  // A missing month, day or time part arrives as -1 and fails this test, so the result is empty,
  // not a partly invented date.
  if (!date.isValid() || !time.isValid()) return QString();
  return MetaDateText(QDateTime(date, time));
}

void TZvSiteMeta::ReadFromSiteFile(const QString& siteFile) {
  *this = TZvSiteMeta();
  const QString text = ReadSiteText(siteFile);
  // The title is stored with XML entities, so "A &amp; B" has to be decoded to "A & B" for
  // display.
  title = TXMLTag::DecodeXMLEntities(GetHtmlTagContent(text, QStringLiteral("title"), true));
  sitefile = siteFile;
  siteUrl = GetHtmlTagContent(text, QStringLiteral("remote_site"));
  zvversion = GetHtmlTagContent(text, QStringLiteral("zvversion"));
  const QString modified = GetHtmlTagContent(text, QStringLiteral("lastmodificationdate"));
  modifiedDate = SiteMetaDateText(modified);
  pubDate = SiteMetaDateText(GetHtmlTagContent(text, QStringLiteral("lastpublicationdate")));
  // A publication since the site file was written is in its record.
  bool recorded = false;
  const QDateTime published = PublicationRecordDate(siteFile, StoredDate(modified), &recorded);
  // Once a record exists it replaces the date from the site file, even when its own date is
  // invalid; the publication date is then blank.
  if (recorded) pubDate = published.isValid() ? MetaDateText(published) : QString();
  const QString frame = QFileInfo(siteFile).absolutePath() + QStringLiteral("/Data/_frame/");
  // The first picture found in this order is used, and the break keeps a later name from replacing
  // it. With none present the name stays empty from the reset above.
  for (const char* name : {"preview.jpg", "thumb.large.jpg", "thumb.jpg"}) {
    const QString candidate = frame + QString::fromLatin1(name);
    if (IsFile(candidate)) {
      previewFilename = candidate;
      break;
    }
  }
  backup_name = GetHtmlTagContent(text, QStringLiteral("lastarchivename"));
  backup_password = GetHtmlTagContent(text, QStringLiteral("backup_password"));
  backup_comment = GetHtmlTagContent(text, QStringLiteral("backup_comment"));
}

void TZvSiteMetaList::AddSite(const QString& siteFile) {
  Entry entry;
  entry.meta.ReadFromSiteFile(siteFile);
  entry.title = entry.meta.title;
  FEntries.push_back(std::move(entry));
}

TZvSiteList::TZvSiteList(const QString& searchPaths, bool thisVersionSitesOnly)
    : FThisVersionSitesOnly(thisVersionSitesOnly) {
  FSearchPaths = searchPaths;
  // Empty search paths mean the stored setting, which is unpacked into one folder per line, or the
  // default sites folder when nothing is stored.
  if (FSearchPaths.isEmpty())
    FSearchPaths = DecodeMultiLineValue(
        SettingsIni().ReadString(QStringLiteral("Sites Manager"), QStringLiteral("SearchPaths"),
                                 SitesDir()));
  Refresh();
}

void TZvSiteList::Refresh() {
  Clear();
  QStringList folders = FSearchPaths.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
  // Runs backwards because removing an entry shifts those after it. The folders kept must end in a
  // slash, since names are appended to them directly below.
  for (qsizetype i = folders.size() - 1; i >= 0; --i) {
    if (folders[i].isEmpty() || !QFileInfo(QDir::fromNativeSeparators(folders[i])).isDir())
      folders.removeAt(i);
    else
      folders[i] = FolderWithSlash(folders[i]);
  }
  for (const QString& p : folders) {
    const QStringList names = QDir(p).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                                                QDir::Unsorted);
    for (const QString& n : names) {
      // The listing asks for hidden folders too, so names starting with a dot have to be dropped
      // here.
      if (n.startsWith(u'.')) continue;
      const QString folder = p + n + u'/';
      QString f;
      if (FThisVersionSitesOnly) {
        f = folder + kCurrentSiteFile;
      } else {
        // Looks only for older site files, the highest number first: a folder with site12.xml and
        // site9.xml gives site12.xml. Number 3 stands for the unnumbered site.xml.
        for (int v = 13; v >= 3 && f.isEmpty(); --v) {
          const QString candidate =
              folder + (v >= 4 ? QStringLiteral("site%1.xml").arg(v) : QStringLiteral("site.xml"));
          if (IsFile(candidate)) f = candidate;
        }
      }
      // The file check is needed for the current-version name, which hasn't been tested yet. The
      // marker file hides a folder in both modes.
      if (!f.isEmpty() && IsFile(f) && !QFileInfo::exists(folder + kImportedMarker)) AddSite(f);
    }
  }
}

TZvSiteMRU::TZvSiteMRU(TZvRecentSitesSource recentSites) : FRecentSites(std::move(recentSites)) {
  Refresh();
}

void TZvSiteMRU::Refresh() {
  Clear();
  QStringList candidates;
  if (FTemplatesOnly)
    TZvSiteTemplates::GetSitesTplList(candidates);
  else if (FRecentSites)
    candidates = FRecentSites();
  for (const QString& entry : candidates) {
    const QString f = QDir::fromNativeSeparators(entry);
    // Entries whose file has since been moved or deleted are skipped without notice.
    if (f.isEmpty() || !IsFile(f)) continue;
    const bool isTemplate = QFileInfo::exists(QFileInfo(f).absolutePath() + QStringLiteral("/template.ini"));
    // A template.ini beside the site file marks a template. The two kinds never mix: a template
    // among the recent sites is left out, and the template list takes nothing else.
    if (isTemplate != FTemplatesOnly) continue;
    AddSite(f);
  }
}
