// The published sites the output checks read: the three gallery templates as a new site gets
// them and a two-language site holding every kind of page and every paragraph object. One
// test (OutputSites.Build) builds them into the build tree; the checkers read what it left,
// each in a process of its own.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QMap>
#include <QtCore/QString>
#include <QtCore/QStringList>

namespace zvtest {

// The folder of the built sites: one sub-folder per site, its publish set in "Publish/".
inline QString OutputSitesDir() {
  return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../tests/output_browser/sites")) +
         u'/';
}

// Written last by the build, so a half-made set is never taken for a whole one.
inline QString OutputSitesStamp() { return OutputSitesDir() + QStringLiteral("built.txt"); }

// The publish folders of the built sites (ending in "/"), by site name.
inline QStringList OutputPublishFolders() {
  QStringList folders;
  for (const QString& name : QDir(OutputSitesDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
    if (QFileInfo(OutputSitesDir() + name + QStringLiteral("/Publish")).isDir())
      folders << OutputSitesDir() + name + QStringLiteral("/Publish/");
  return folders;
}

// The addresses some pages are visited at, by page file name: a page that shows what its
// address carries (the message page) is met by visitors with something in it. The build
// writes them into "visits.txt" beside the publish folder, one "name<TAB>address" a line.
inline QString OutputVisitsFile(const QString& publish) {
  return QFileInfo(publish.chopped(1)).absolutePath() + QStringLiteral("/visits.txt");
}
inline QMap<QString, QString> OutputVisits(const QString& publish) {
  QMap<QString, QString> visits;
  QFile f(OutputVisitsFile(publish));
  if (!f.open(QIODevice::ReadOnly)) return visits;
  for (const QString& line : QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts))
    visits.insert(line.section(u'\t', 0, 0), line.section(u'\t', 1));
  return visits;
}

// Every file below the folders whose name matches one of the patterns, sorted.
inline QStringList OutputFiles(const QStringList& folders, const QStringList& patterns) {
  QStringList files;
  for (const QString& folder : folders) {
    QDirIterator it(folder, patterns, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) files << it.next();
  }
  files.sort();
  return files;
}

} // namespace zvtest
