// The recent-sites list of the program settings ([General] MRU_V14: site file names
// separated by "|", most recent first) and the test whether a site holds content yet.
//
// Reading the list drops the files that no longer exist and adds every current-version
// site found in the site search folder ([Sites Manager] SearchPaths, default the sites
// folder), and writes the result back. Names are compared without letter case when one is
// added or removed, and with letter case when the search folder is merged in.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

// The list as one text, entries separated by CR LF.
QString GetRecentSitesText();
// The same as a list.
QStringList GetRecentSites();
// Puts path first (in its letter case), removing one earlier entry of the same name in any
// letter case.
void AddRecentSite(const QString& path);
// Removes the first entry of the same name (letter case ignored); nothing is written when
// there is none.
void RemoveRecentSite(const QString& path);
// The first entry; empty when the list is empty.
QString GetLastRecentSite();
// The site search folder, ending with "/".
QString RecentSitesSearchFolder();

// Whether the site of that file has no topic yet, read from the file without opening the
// site. A file that does not exist or cannot be read counts as not empty: nothing is known
// of it, and callers treat an empty site as one that may be replaced.
bool IsSiteFileWithoutTopics(const QString& siteFile);
