// Lists of site projects read without opening them: the site folders found under the user's
// search folders (TZvSiteList) and the recently opened sites or the site templates
// (TZvSiteMRU). Every entry carries a summary record read straight from the site file's
// text, so that many sites can be shown quickly.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>
#include <vector>

// Summary of one site, taken from its site file's text.
struct TZvSiteMeta {
  QString title;
  QString sitefile;
  QString siteUrl;
  QString zvversion;
  QString modifiedDate;  // short date, a blank and the long time; empty when not stored
  QString pubDate;
  QString previewFilename;
  QString backup_name;
  QString backup_password;  // as stored (encoded)
  QString backup_comment;   // as stored (line breaks as "{CRLF}")

  // Overwrites the whole record from the site file at siteFile.
  void ReadFromSiteFile(const QString& siteFile);
};

// The date text of a date element's content ("<year>..</year><month>.." and so on): the short
// date, a blank and the long time; empty when the parts form no valid date.
QString SiteMetaDateText(const QString& dateElementContent);

// An ordered list of (title, record) entries.
class TZvSiteMetaList {
public:
  struct Entry {
    QString title;
    TZvSiteMeta meta;
  };
  int Count() const { return int(FEntries.size()); }
  const QString& Strings(int index) const { return FEntries.at(size_t(index)).title; }
  const TZvSiteMeta& Meta(int index) const { return FEntries.at(size_t(index)).meta; }
  const std::vector<Entry>& Entries() const { return FEntries; }
  void Clear() { FEntries.clear(); }

protected:
  void AddSite(const QString& siteFile);

private:
  std::vector<Entry> FEntries;
};

// The sites under the search folders: with thisVersionSitesOnly the sites of the current
// format ("site14.xml"), otherwise the sites of older formats, which can be imported. A
// folder that holds "V14_imported.txt" has been imported already and is never listed.
class TZvSiteList : public TZvSiteMetaList {
public:
  // searchPaths: one folder per line; empty means the program setting
  // "Sites Manager"/"SearchPaths" (default: the sites folder).
  TZvSiteList(const QString& searchPaths, bool thisVersionSitesOnly);
  void Refresh();
  const QString& SearchPaths() const { return FSearchPaths; }

private:
  QString FSearchPaths;
  bool FThisVersionSitesOnly;
};

// Where the recently opened sites come from: site file paths, most recent first.
using TZvRecentSitesSource = std::function<QStringList()>;

// The recently opened sites (templates left out) or, in template mode, the site templates.
class TZvSiteMRU : public TZvSiteMetaList {
public:
  explicit TZvSiteMRU(TZvRecentSitesSource recentSites = {});
  void Refresh();
  bool TemplatesOnly() const { return FTemplatesOnly; }
  void SetTemplatesOnly(bool value) { FTemplatesOnly = value; }

private:
  TZvRecentSitesSource FRecentSites;
  bool FTemplatesOnly = false;
};
