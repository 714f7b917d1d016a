// The published sites the output checks read: the three gallery templates as a new site gets
// them and a two-language site holding every kind of page and every paragraph object. One
// test (OutputSites.Build) builds them into the build tree; the checkers read what it left,
// each in a process of its own.
#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QDirIterator>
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
