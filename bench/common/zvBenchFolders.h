// The program's data folders of a benchmark: its program and user folders inside the
// benchmark's temporary folder, with the scripts and locale folders made, and a "src" folder
// for the benchmark's own input files.
#pragma once

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>

#include "uzvFolders.h"

inline void UseBenchFolders(const QTemporaryDir& dir) {
  TZvFolders folders = ZvFolders();
  folders.ProgramDataDir = dir.filePath(QStringLiteral("program"));
  folders.DataDir = dir.filePath(QStringLiteral("user"));
  SetZvFolders(folders);
  QDir().mkpath(ScriptsDir());
  QDir().mkpath(LocaleDir());
  QDir(dir.path()).mkpath(QStringLiteral("src"));
}
