// Prints the program data folder found from this executable's place; exit code 0 when it
// holds the program's templates.
#include "uzvFolders.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFileInfo>

#include <cstdio>

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  std::printf("%s\n", ProgramDataDir().toLocal8Bit().constData());
  return QFileInfo(TemplatesDir()).isDir() ? 0 : 1;
}
